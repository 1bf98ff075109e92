#pragma once
#include <QString>
#include <QStringView>

// Writing a text file whole or not at all.
namespace TextFile {
// Writes `text` as UTF-8 to `path` through a temporary file that replaces the old one only
// when every byte is on disk. The text is encoded piece by piece, never copied whole. On
// failure (a full disk included) nothing changes, and `error` gets the system's reason.
bool write(const QString &path, QStringView text, QString *error);
} // namespace TextFile
