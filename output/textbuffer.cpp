#include "output/textbuffer.h"

#include <algorithm>

void TextBuffer::toLFInPlace(QString &text, qsizetype from)
{
    from = text.indexOf(u'\r', from);
    if (from < 0)
        return;
    QChar *data = text.data();
    const qsizetype size = text.size();
    qsizetype out = from;
    for (qsizetype i = from; i < size; ++i) {
        if (data[i] == u'\r') {
            data[out++] = u'\n';
            if (i + 1 < size && data[i + 1] == u'\n')
                ++i;
        } else {
            data[out++] = data[i];
        }
    }
    text.truncate(out);
}

void TextBuffer::setText(QString text)
{
    toLFInPlace(text);
    m_text = std::move(text);
    m_decoder.resetState();
    m_tail.clear();
    m_endsWithCR = false;
    m_steps.clear();
    m_done = 0;
    m_lines.build(m_text);
}

namespace {
// True when `tail` (the last bytes received) stops inside a UTF-8 sequence.
bool endsInsideSequence(QByteArrayView tail)
{
    for (qsizetype k = 1; k <= tail.size(); ++k) {
        const auto c = uchar(tail[tail.size() - k]);
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte: its lead comes before it
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return length > k;
    }
    return false;
}
} // namespace

qsizetype TextBuffer::appendUtf8(QByteArrayView chunk)
{
    const qsizetype from = m_text.size();
    m_tail = (m_tail + chunk.last(std::min<qsizetype>(3, chunk.size())).toByteArray()).right(3);
    // Decoded straight into the text's spare room: no decoded copy of the chunk is made, and
    // growing the text moves its pages instead of copying them.
    m_text.resize(from + m_decoder.requiredSpace(chunk.size()));
    const QChar *end = m_decoder.appendToBuffer(m_text.data() + from, chunk);
    m_text.truncate(end - m_text.constData());
    appendedFrom(from);
    return from;
}

void TextBuffer::finishAppending()
{
    // The decoder keeps an unfinished sequence for a next chunk and has no call to give it up.
    if (endsInsideSequence(m_tail)) {
        const qsizetype from = m_text.size();
        m_text.append(QChar::ReplacementCharacter);
        appendedFrom(from);
    }
    m_decoder.resetState();
    m_tail.clear();
    m_endsWithCR = false;
}

void TextBuffer::trimEnds()
{
    qsizetype end = m_text.size();
    while (end > 0 && m_text.at(end - 1).isSpace())
        --end;
    qsizetype start = 0;
    while (start < end && m_text.at(start).isSpace())
        ++start;
    if (start == 0 && end == m_text.size())
        return;
    if (end < m_text.size()) {
        const qsizetype removed = m_text.size() - end;
        m_text.truncate(end);
        m_lines.update(m_text, end, removed, 0);
    }
    if (start > 0) {
        m_text.remove(0, start);
        m_lines.update(m_text, 0, start, 0);
    }
    // Undo steps hold positions in the text as it was.
    m_steps.clear();
    m_done = 0;
}

void TextBuffer::appendedFrom(qsizetype from)
{
    if (from == m_text.size())
        return;
    if (m_endsWithCR && m_text.at(from) == u'\n')
        m_text.remove(from, 1); // the LF of a CR LF whose CR ended the chunk before
    m_endsWithCR = false;
    if (from == m_text.size())
        return;
    m_endsWithCR = m_text.back() == u'\r';
    toLFInPlace(m_text, from);
    m_lines.append(m_text, from);
}

void TextBuffer::clear()
{
    m_text = QString();
    m_steps = {};
    m_done = 0;
    m_lines = LineIndex();
}

void TextBuffer::apply(qsizetype pos, qsizetype length, const QString &with)
{
    m_text.replace(pos, length, with);
    m_lines.update(m_text, pos, length, with.size());
}

void TextBuffer::replace(qsizetype pos, qsizetype length, const QString &with, Run run)
{
    QString inserted = with;
    toLFInPlace(inserted);
    if (length == 0 && inserted.isEmpty())
        return;
    m_steps.resize(m_done);
    // A typed line break ends a step of typing, and starts none.
    if (run == Run::Typing && inserted.contains(u'\n'))
        run = Run::None;
    if (!join(pos, length, inserted, run)) {
        m_steps.push_back({pos, m_text.mid(pos, length), inserted, run});
        ++m_done;
    }
    apply(pos, length, inserted);
}

bool TextBuffer::join(qsizetype pos, qsizetype length, const QString &inserted, Run run)
{
    Step *last = m_steps.empty() ? nullptr : &m_steps.back();
    if (!last || run == Run::None || last->run != run)
        return false;
    switch (run) {
    case Run::Typing:
        if (length != 0 || last->pos + last->inserted.size() != pos)
            return false;
        last->inserted += inserted;
        return true;
    case Run::Backspace:
        if (!inserted.isEmpty() || pos + length != last->pos)
            return false;
        last->removed.prepend(m_text.mid(pos, length));
        last->pos = pos;
        return true;
    case Run::Delete:
        if (!inserted.isEmpty() || pos != last->pos)
            return false;
        last->removed += m_text.mid(pos, length);
        return true;
    case Run::None:
        break;
    }
    return false;
}

std::pair<qsizetype, qsizetype> TextBuffer::undo()
{
    if (!canUndo())
        return {0, 0};
    const Step &step = m_steps[--m_done];
    apply(step.pos, step.inserted.size(), step.removed);
    return {step.pos, step.pos + step.removed.size()};
}

std::pair<qsizetype, qsizetype> TextBuffer::redo()
{
    if (!canRedo())
        return {0, 0};
    const Step &step = m_steps[m_done++];
    apply(step.pos, step.removed.size(), step.inserted);
    return {step.pos, step.pos + step.inserted.size()};
}
