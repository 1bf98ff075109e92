/*
 * Writes a whole buffer by repeating the device write until every byte has gone or one write
 * fails.
 */
#include "tools/writeall.h"

#include <QFileDevice>

namespace WriteAll {

bool write(QFileDevice &file, const char *data, qint64 size)
{
    while (size > 0) {
        const qint64 written = file.write(data, size);
        // A zero or negative count means no progress, so stopping here keeps the loop from
        // spinning.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

} // namespace WriteAll
