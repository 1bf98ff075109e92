#pragma once
#include <QStringView>

// Where the caret goes in a text of LF-separated lines, by the rules of Qt's own editor: one
// character is a grapheme cluster (an emoji with its modifier, a letter with its combining
// marks), and a word motion stops at punctuation as well as at spaces. Each looks only at the
// few characters around the caret, whatever the length of the text or of its line.
namespace TextMotion {
// The caret's step right and left over one character.
qsizetype nextCharacter(QStringView text, qsizetype pos);
qsizetype previousCharacter(QStringView text, qsizetype pos);
// Ctrl+Right and Ctrl+Left: past the word or run of punctuation and the spaces after it;
// back over spaces and the word or run of punctuation before them. A line break is a step
// of its own.
qsizetype nextWord(QStringView text, qsizetype pos);
qsizetype previousWord(QStringView text, qsizetype pos);
} // namespace TextMotion
