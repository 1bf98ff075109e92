#pragma once
#include <QByteArray>

class QFileDevice;

// Writing that says why it stopped.
namespace WriteAll {

// Writes all `size` bytes of `data` to `file`, again after a short write. A write that comes up
// short (a full disk) sets no error; the next one fails with the system's reason (ENOSPC), so
// file.errorString() says what happened instead of "Unknown error". False when not all went.
bool write(QFileDevice &file, const char *data, qint64 size);
inline bool write(QFileDevice &file, const QByteArray &data)
{
    return write(file, data.constData(), data.size());
}

} // namespace WriteAll
