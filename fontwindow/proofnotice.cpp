/*
 * Shows a rich-text label that reports a saved proof file. showSaved stores the path, builds the
 * text through textFor with the file name elided in the middle, and shows the label above its
 * siblings. It also starts a single-shot timer whose timeout hides the label, and a new call
 * restarts that timer. The two links come back through linkActivated to follow, which acts on the
 * stored path.
 */
#include "fontwindow/proofnotice.h"

#include "ui/desktop.h"
#include "base/texts.h"

#include <QFileInfo>

namespace {
// Twenty seconds on screen before the timer hides the notice.
constexpr int kShownMs = 20000;
}

ProofNotice::ProofNotice(QWidget *parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("ProofNotice"));
    setTextFormat(Qt::RichText);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
    hide();
    connect(this, &QLabel::linkActivated, this, &ProofNotice::follow);
    // Single shot, so the notice hides once per showing. start() on a running timer restarts the
    // count.
    m_fade.setSingleShot(true);
    connect(&m_fade, &QTimer::timeout, this, &QWidget::hide);
}

QString ProofNotice::textFor(const QString &fileName)
{
    // Name and captions are HTML-escaped because the label renders rich text. The href values
    // "open" and "show" are the words follow() matches.
    return Localized::Saved_proof().arg(fileName.toHtmlEscaped())
        + QStringLiteral(" &nbsp;<a href=\"open\">") + Localized::Open_proof().toHtmlEscaped()
        + QStringLiteral("</a> &nbsp;<a href=\"show\">") + LocalizedMenu::kShowInFinder().toHtmlEscaped()
        + QStringLiteral("</a>");
}

void ProofNotice::showSaved(const QString &path)
{
    m_path = path;
    if (path.isEmpty()) {
        hide();
        return;
    }
    const QString name = QFileInfo(path).fileName();
    // The name gives way first: the links must stay whole in the window's width.
    const QString rest = Localized::Saved_proof().arg(QString()) + QStringLiteral("  ")
        + Localized::Open_proof() + QStringLiteral("  ") + LocalizedMenu::kShowInFinder();
    // The rest of the line is measured as plain text, with spaces standing in for the &nbsp;
    // entities, and 8 points are kept spare. The qMax floor of 40 leaves some of the name even in
    // a narrow label.
    const int room = width() - fontMetrics().horizontalAdvance(rest) - 8;
    setText(textFor(fontMetrics().elidedText(name, Qt::ElideMiddle, qMax(40, room))));
    setToolTip(path);
    show();
    raise();
    m_fade.start(kShownMs);
}

void ProofNotice::follow(const QString &link)
{
    // Acts on m_path as it is now, which is the most recent showSaved path.
    if (link == QLatin1String("open"))
        Desktop::Open(m_path);
    else if (link == QLatin1String("show"))
        Desktop::ShowInFinder(m_path);
}
