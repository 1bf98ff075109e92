#pragma once
#include <QByteArray>
#include <QString>

class QUrl;

// File names as the system gives them: bytes, which need not be valid in the locale's encoding.
// Qt's paths are text, so a name with bytes that are not valid UTF-8 would come out changed and
// name no file. Such a file is reached through a stand-in with a readable name.
namespace NativePath {

// A path the program can open for the file named by the bytes `path` (made absolute against the
// working folder). A name that survives the round trip through text comes back as it is; any
// other gets a symbolic link with a readable name in a private folder of this run, pointing at
// the file. Empty when not even that can be made.
QString openable(const QByteArray &path);

// The name, as the system's bytes, of the file that `path` stands in for; empty when `path`
// is no stand-in of this run (its own text is then the name).
QByteArray originalOf(const QString &path);

// The bytes of a local file URL's path, percent-decoding included (a "file:" URL keeps the
// bytes that are not UTF-8 percent-encoded); empty for other URLs.
QByteArray fromUrl(const QUrl &url);

// The absolute form of `path`, as bytes.
QByteArray absolute(const QByteArray &path);

} // namespace NativePath
