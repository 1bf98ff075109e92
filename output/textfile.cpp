#include "output/textfile.h"

#include "tools/writeall.h"

#include <QSaveFile>
#include <QStringEncoder>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

namespace TextFile {
namespace {
constexpr qsizetype kPiece = 1 << 20; // characters encoded at a time, into one reused buffer
} // namespace

bool write(const QString &path, QStringView text, QString *error)
{
    // Unbuffered, each write reports its own failure: a buffered one could fail only at the
    // final flush, and Qt would still put the truncated file in place of the old one.
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QStringEncoder encoder(QStringEncoder::Utf8);
    QByteArray buffer(encoder.requiredSpace(std::min(kPiece, text.size())), Qt::Uninitialized);
    for (qsizetype from = 0; written && from < text.size(); from += kPiece) {
        const char *end = encoder.appendToBuffer(buffer.data(), text.mid(from, kPiece));
        const qint64 size = end - buffer.constData();
        written = WriteAll::write(file, buffer.constData(), size);
#ifdef Q_OS_LINUX
        // Start writing this piece to disk now, so that the sync before the file replaces the old
        // one has little left to wait for.
        if (written)
            sync_file_range(file.handle(), file.pos() - size, size, SYNC_FILE_RANGE_WRITE);
#endif
    }
    if (written && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    file.cancelWriting();
    return false;
}
} // namespace TextFile
