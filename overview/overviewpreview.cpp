#include "overview/overviewpreview.h"

#include "overview/overviewfacts.h"
#include "overview/overviewtexts.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

OverviewPreview::OverviewPreview(QWidget *parent) : QWidget(parent)
{
    m_edit = new QLineEdit(OverviewFacts::pangram(), this);
    m_edit->setObjectName(QStringLiteral("OverviewSample"));
    m_edit->setPlaceholderText(OverviewText::Sample_hint());
    m_edit->setAccessibleName(OverviewText::Sample_text());
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("OverviewPreviewMessage"));
    m_message->hide();
    auto *grid = new QGridLayout;
    for (int i = 0; i < sizes().size(); ++i) {
        auto *size = new QLabel(QStringLiteral("%1 px").arg(sizes().at(i)), this);
        size->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *line = new QLabel(this);
        line->setTextFormat(Qt::PlainText);
        line->setAccessibleName(QStringLiteral("%1 px").arg(sizes().at(i)));
        line->setMinimumWidth(0);
        line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grid->addWidget(size, i, 0);
        grid->addWidget(line, i, 1);
        m_lines.append(line);
    }
    grid->setColumnStretch(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_edit);
    layout->addWidget(m_message);
    layout->addLayout(grid);
    layout->addStretch(1);
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_edited = true;
        showSample(text);
    });
}

OverviewPreview::~OverviewPreview()
{
    if (m_fontId >= 0)
        QFontDatabase::removeApplicationFont(m_fontId);
}

const QVector<int> &OverviewPreview::sizes()
{
    static const QVector<int> list = {12, 18, 24, 36, 48, 72};
    return list;
}

QString OverviewPreview::chooseFamily(const QStringList &families, const QString &memberName)
{
    QString best;
    for (const QString &family : families) {
        if (memberName.startsWith(family, Qt::CaseInsensitive) && family.size() > best.size())
            best = family;
    }
    return best.isEmpty() ? families.value(0) : best;
}

bool OverviewPreview::load(const QString &path, const QString &memberName)
{
    m_fontId = QFontDatabase::addApplicationFont(path);
    const QStringList families = m_fontId < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(m_fontId);
    m_family = chooseFamily(families, memberName);
    if (m_family.isEmpty()) {
        m_message->setText(OverviewText::Cannot_load());
        m_message->show();
        for (QLabel *line : m_lines)
            line->clear();
        return false;
    }
    for (int i = 0; i < m_lines.size(); ++i) {
        QFont font(m_family);
        font.setPixelSize(sizes().at(i));
        // Only this font's own glyphs: a character it lacks shows as missing, not borrowed.
        font.setStyleStrategy(QFont::NoFontMerging);
        m_lines.at(i)->setFont(font);
    }
    showSample(m_edit->text());
    return true;
}

void OverviewPreview::suggestSample(const QString &text)
{
    if (m_edited || text.isEmpty())
        return;
    m_edit->setText(text);
    showSample(text);
}

QString OverviewPreview::sample() const
{
    return m_edit->text();
}

void OverviewPreview::showSample(const QString &text)
{
    if (!isLoaded())
        return;
    for (QLabel *line : m_lines)
        line->setText(text);
}
