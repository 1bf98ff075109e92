#include "output/textbuffer.h"

void TextBuffer::toLFInPlace(QString &text)
{
    qsizetype from = text.indexOf(u'\r');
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
    m_steps.clear();
    m_done = 0;
    m_lines.build(m_text);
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
