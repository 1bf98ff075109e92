#include "overview/overviewpreview.h"

#include "overview/overviewfacts.h"
#include "overview/overviewtexts.h"

#include "overview/sampleline.h"
#include "ui/memberface.h"

#include <QFutureWatcher>
#include <QtConcurrent>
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
        auto *line = new SampleLine(sizes().at(i), this);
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

OverviewPreview::~OverviewPreview() = default;

const QVector<int> &OverviewPreview::sizes()
{
    static const QVector<int> list = {12, 18, 24, 36, 48, 72};
    return list;
}

bool OverviewPreview::load(const QString &path, const QString &memberOffset)
{
    return showFace(MemberFace::read(path, memberOffset));
}

void OverviewPreview::loadInBackground(const QString &path, const QString &memberOffset)
{
    auto *reading = new QFutureWatcher<QByteArray>(this);
    m_reading = true;
    connect(reading, &QFutureWatcherBase::finished, this, [this, reading] {
        m_reading = false;
        showFace(reading->result());
        reading->deleteLater();
        emit loaded();
    });
    reading->setFuture(QtConcurrent::run([path, memberOffset] { return MemberFace::read(path, memberOffset); }));
}

bool OverviewPreview::showFace(const QByteArray &data)
{
    m_face.load(data);
    m_family = m_face.isValid() ? m_face.familyName() : QString();
    if (m_family.isEmpty()) {
        m_message->setText(OverviewText::Cannot_load());
        m_message->show();
        for (SampleLine *line : std::as_const(m_lines))
            line->setSample(nullptr, QString());
        return false;
    }
    showSample(m_edit->text());
    return true;
}

void OverviewPreview::suggestSample(const QString &text)
{
    if (m_edited || text.isEmpty() || text == m_edit->text())
        return; // the same sample again: no new drawing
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
    for (SampleLine *line : std::as_const(m_lines))
        line->setSample(&m_face, text);
}
