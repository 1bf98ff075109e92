#pragma once
#include <QStringList>

#include <functional>

class QObject;

// Working through a long list a batch at a time, back to the event loop between batches, so
// that windows keep painting and answering while thousands of files open.
namespace Batches {

constexpr int kSize = 10;

// Calls `each` on every item of `items` in order, `size` at a time: the first batch at once,
// each next one after the event loop has run (and no tool run is being waited for), then
// `done`. Nothing more is called once `context` is gone.
void run(QObject *context, const QStringList &items, const std::function<void(const QString &)> &each,
         const std::function<void()> &done, int size = kSize);

} // namespace Batches
