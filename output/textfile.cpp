#include "output/textfile.h"

#include <QSaveFile>

namespace TextFile {
namespace {
constexpr qsizetype kPiece = 1 << 20; // characters encoded at a time

// The end of the piece from `from`: never between the two halves of a surrogate pair.
qsizetype pieceEnd(QStringView text, qsizetype from)
{
    qsizetype end = std::min(text.size(), from + kPiece);
    if (end < text.size() && QChar::isHighSurrogate(text.at(end - 1).unicode()))
        --end;
    return end;
}
} // namespace

bool write(const QString &path, QStringView text, QString *error)
{
    // Unbuffered, each write reports its own failure: a buffered one could fail only at the
    // final flush, and Qt would still put the truncated file in place of the old one.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    for (qsizetype from = 0; written && from < text.size();) {
        const qsizetype end = pieceEnd(text, from);
        const QByteArray bytes = text.mid(from, end - from).toUtf8();
        written = file.write(bytes) == bytes.size();
        from = end;
    }
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
} // namespace TextFile
