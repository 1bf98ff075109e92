/*
 * A framed strip with a stretching plain-text label and a Cancel button whose click is passed on
 * as cancelClicked. showFigures writes the run's description and RunProgress figures into the
 * label. showCancelled replaces that text and hides the button.
 */
#include "output/receivingbar.h"

#include "base/texts.h"
#include "ui/runprogress.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ReceivingBar::ReceivingBar(const QString &what, QWidget *parent)
    : QFrame(parent), m_what(what), m_label(new QLabel(this)), m_cancel(new QPushButton(Localized::Cancel(), this))
{
    setObjectName(QStringLiteral("ReceivingBar"));
    setFrameShape(QFrame::StyledPanel);
    // Plain text, so the description and figures are never read as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_cancel->setObjectName(QStringLiteral("ReportCancel"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(6, 2, 3, 2);
    row->addWidget(m_label, 1);
    row->addWidget(m_cancel);
    connect(m_cancel, &QPushButton::clicked, this, &ReceivingBar::cancelClicked);
    // Starts at zero bytes and zero time, so the label is filled before the first progress report.
    showFigures(0, 0);
}

void ReceivingBar::showFigures(qint64 bytes, qint64 elapsedMs)
{
    m_label->setText(m_what + QStringLiteral(" \u00b7 ") + RunProgress::figures(bytes, elapsedMs));
}

void ReceivingBar::showCancelled()
{
    m_label->setText(Localized::Report_cancelled_incomplete());
    m_cancel->hide();
}

QString ReceivingBar::text() const
{
    return m_label->text();
}
