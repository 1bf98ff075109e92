#pragma once
#include <QStringView>

// Case-insensitive search in a plain text, as a find bar does it: one pass over the text,
// wrapping around at its end, whatever its size.
namespace TextSearch {
// The first match of `needle` that starts in [from, before), or -1.
qsizetype forward(QStringView text, QStringView needle, qsizetype from, qsizetype before);
// The last match of `needle` that starts in [from, before), or -1.
qsizetype backward(QStringView text, QStringView needle, qsizetype from, qsizetype before);
// Where the next (or previous) match after the selection [start, end) begins, wrapping around
// the text's end; every character is looked at once at most. -1 when the text holds none.
qsizetype next(QStringView text, QStringView needle, qsizetype start, qsizetype end, bool backward);
} // namespace TextSearch
