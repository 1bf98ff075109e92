#pragma once
#include <QList>
#include <QPair>
#include <QString>

// Remembers what a parser made of the last few texts it was given, by the texts' identity: a
// QString's copies share its characters, and the Overview hands the same dump to a parser
// once for each section that shows a part of it. An entry holds its text, so the characters it
// is known by cannot be freed and reused for another text while it is remembered.
template <typename T, int Kept = 4>
class TextMemo
{
public:
    // What `parse` makes of `text`, parsed once while remembered.
    template <typename Parse>
    T get(const QString &text, Parse parse)
    {
        for (const auto &[known, value] : std::as_const(m_entries)) {
            if (known.constData() == text.constData() && known.size() == text.size())
                return value;
        }
        T value = parse(text);
        m_entries.prepend({text, value});
        if (m_entries.size() > Kept)
            m_entries.removeLast();
        return value;
    }

private:
    QList<QPair<QString, T>> m_entries;
};
