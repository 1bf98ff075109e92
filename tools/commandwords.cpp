/*
 * Splits a command line into the words the shell would give, as long as the line uses only plain
 * characters and single quotes. On anything else it gives up, so such lines still go through a
 * shell.
 */
#include "tools/commandwords.h"

namespace {
// Characters the shell takes as themselves anywhere outside quotes.
bool isPlain(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')
        || QStringView(u"-_./,:+@%=").contains(c);
}
} // namespace

std::optional<QStringList> commandWords(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t')) {
            if (inWord)
                words << std::exchange(word, QString());
            inWord = false;
        } else if (c == QLatin1Char('\'')) {
            // Quoted text is copied as is and joins whatever word it touches, so 'a'\''b' gives
            // a'b. An unclosed quote refuses the line.
            const qsizetype end = line.indexOf(QLatin1Char('\''), i + 1);
            if (end < 0)
                return std::nullopt;
            word += QStringView(line).mid(i + 1, end - i - 1);
            i = end;
            inWord = true;
        } else if (c == QLatin1Char('\\') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('\'')) {
            word += QLatin1Char('\'');
            ++i;
            inWord = true;
        } else if (isPlain(c)) {
            word += c;
            inWord = true;
        } else {
            return std::nullopt;
        }
    }
    if (inWord)
        words << word;
    // "NAME=value tool" sets a variable for the tool: that is the shell's business.
    if (words.isEmpty() || (words.first().contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char('\''))))
        return std::nullopt;
    return words;
}
