#pragma once
// Shared by the fuzz targets: dialogs that show nothing, and the input as text.
#include "base/general.h"

#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Alerts and messages go nowhere: the pattern functions alert on bad patterns.
class SilentDialogs : public Dialogs
{
public:
    void alert(const QString &, const QString &, const QString &, const std::function<void()> &) override {}
    void message(const QString &) override {}
    void savePanel(const QString &, const Answer<const QString &> &chosen) override { chosen(QString()); }
    void quit() override {}
};

inline void installSilentDialogs()
{
    static SilentDialogs dialogs;
    General::setDialogs(&dialogs);
}

// Tool output arrives as bytes and is read as UTF-8, invalid bytes and all.
inline QString textOf(const uint8_t *data, size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A broken promise of the code under test: stop, so that libFuzzer keeps the input.
#define FUZZ_CHECK(condition)                                                     \
    do {                                                                          \
        if (!(condition)) {                                                       \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                         \
        }                                                                         \
    } while (0)
