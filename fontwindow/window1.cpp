/*
 * Implements the font window: a fixed-size content area whose controls come from Layout's table,
 * with the report, proof and cmap buttons wired by name. A font arrives through the constructor,
 * setFontFile or a drop. SetState resets the window through Initialize, enables the buttons, shows
 * the icon and name, and for a collection starts two runs in sequence whose output fills the
 * member popup. The popup's vertical position is also state: parked at -100 there is no member
 * list, at 38 the members show, and target(), showBusy and the menus read it. While a run is busy,
 * buttons and drops are refused, and WindowOrder keeps the window menu in step.
 */
#include "fontwindow/window1.h"

#include "ui/desktop.h"
#include "base/general.h"
#include "ui/icon.h"
#include "base/texts.h"
#include "ui/windowex.h"
#include "ui/windoworder.h"
#include "fontwindow/layout.h"
#include "fontwindow/proofnotice.h"
#include "fontwindow/reports.h"
#include "tools/afdko.h"
#include "tools/nativepath.h"
#include "tools/runner.h"
#include "ui/windowruns.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QMimeData>
#include <QProxyStyle>
#include <QPushButton>
#include <QTabWidget>

#include <algorithm>

namespace {
// The popup's y while no member list shows, above the content. popupTop() > 0 is the test for a
// shown collection.
constexpr int kParked = -100;
// The popup's y when shown, over the lower half of the name label, which spans 14 to 60.
constexpr int kShown = 38;
// Matches the canvas's designed 46 × 46 in Layout's table.
constexpr int kIconSize = 46;

// The report, cmap and proof buttons: they can do nothing without a font.
void enableButtons(QWidget *content, bool enabled)
{
    // Direct children only: every button is created on `content`, not inside a tab page. This set
    // includes the All Glyphs button, which callers may disable again afterwards.
    const auto buttons = content->findChildren<QPushButton *>(QString(), Qt::FindDirectChildrenOnly);
    for (QPushButton *button : buttons)
        button->setEnabled(enabled);
}
} // namespace

Window1::Window1(const QString &file)
{
    // No maximize button: the window's size is fixed by its content.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    auto *content = new QWidget(this);
    content->setObjectName(QStringLiteral("content"));
    content->setFixedSize(Layout::kWidth, Layout::kHeight);
    setCentralWidget(content);
    // Makes the main window follow the content's fixed size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    buildControls(content);
    connectButtons();
    connect(runs(), &WindowRuns::busyChanged, this, &Window1::showBusy);
    setAcceptDrops(true);

    // Needs the controls that buildControls made. It also leaves every button disabled until a
    // font arrives.
    Initialize();
    WindowOrder *order = WindowOrder::instance();
    // The untitled title holds until SetState replaces it with the file's name.
    setWindowTitle(order->nextUntitledTitle());
    order->registerWindow(this);
    // Shown first: a collection's directory runs spot, and that run shows its progress here.
    show();
    order->noteFront(this);
    order->setWindowMenuStateImage();
    // A missing file leaves the window empty, with no alert.
    if (!file.isEmpty() && QFileInfo::exists(file)) {
        m_fontFile = QFileInfo(file).absoluteFilePath();
        SetState();
    }
}

Window1::~Window1()
{
    runs()->abandon(); // before any of the window goes: no run may report to it now
}

void Window1::setFontFile(const QString &file)
{
    // No existence check here, unlike the constructor and DropObject.
    m_fontFile = QFileInfo(file).absoluteFilePath();
    SetState();
}

void Window1::Initialize()
{
    // Resets to the empty state: the label spans the icon's place again, and the popup is parked
    // and cleared, so target() stops naming a member. m_allMembers is not reset.
    m_canvas->clear();
    m_label->setText(Localized::Drop_Font_File());
    m_label->setWordWrap(false);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_label->setGeometry(20, 14, 357, 46);
    m_label->setToolTip(QString());
    m_popup->move(m_popup->x(), kParked);
    m_popup->setFocusPolicy(Qt::NoFocus);
    m_popup->clear();
    enableButtons(centralWidget(), false);
}

void Window1::SetState()
{
    // Clears any earlier font's members and popup before the new font is shown.
    Initialize();
    enableButtons(centralWidget(), true);
    emit fontShown(m_fontFile);
    const QFileInfo info(m_fontFile);
    // Starts at 72 to leave room for the 46-point icon at 20.
    m_label->setGeometry(72, 14, 305, 46);
    showName(info.fileName());
    // Renders at the window's device pixel ratio, so the icon is sharp on scaled displays.
    m_canvas->setPixmap(Icon::Get(m_fontFile, kIconSize).pixmap(QSize(kIconSize, kIconSize),
                                                                devicePixelRatio()));
    // Drops the last extension only: "Foo.Bold.otf" gives the title "Foo.Bold".
    QStringList pieces = info.fileName().split(QLatin1Char('.'));
    pieces.removeLast();
    setWindowTitle(pieces.join(QLatin1Char('.')));
    WindowOrder::instance()->requestMenuUpdate();
    if (AFDKO::isCollectionName(info.fileName()))
        readDirectory();
}

void Window1::readDirectory()
{
    // Holds the header command first and the name dump second, read as at(0) and at(1).
    const QStringList commands = AFDKO::directoryCommands(m_fontFile);
    // Captured so a callback can tell whether the window has moved on to another font; a stale
    // result is dropped.
    const QString file = m_fontFile;
    // The name dump runs only when the header listing worked, one after the other.
    runs()->start(commands.at(0), [this, commands, file](Runner &header) {
        // A failed or cancelled header run leaves the popup parked, and the window stays a single
        // font.
        if (file != m_fontFile || header.wasCancelled() || header.exitStatus() != 0)
            return;
        const QString listing = QString::fromUtf8(header.takeStandardOutput());
        // Started from the first run's callback, so the two never overlap.
        runs()->start(commands.at(1), [this, listing, file](Runner &names) {
            if (file != m_fontFile || names.wasCancelled())
                return;
            // The name dump's exit status is passed on rather than checked here; directoryFrom
            // receives it with both outputs.
            showMembers(AFDKO::directoryFrom(0, listing, names.exitStatus(),
                                             QString::fromUtf8(names.takeStandardOutput())));
        });
    });
}

void Window1::showMembers(const AFDKO::Directory &directory)
{
    // An empty directory leaves the window showing a single font.
    if (directory.isEmpty())
        return;
    for (const AFDKO::Member &member : directory.members())
        m_popup->addItem(member.name, QVariant::fromValue(QStringList{member.offset, QString::number(member.index)}));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Moving the popup into view is what marks the window as a collection for target(), showBusy
    // and the menus.
    m_popup->move(m_popup->x(), kShown);
    m_popup->setFocusPolicy(Qt::StrongFocus);
    m_popup->setCurrentIndex(0);
    // All Glyphs stays off for a collection. showBusy disables it again after re-enabling buttons.
    m_allGlyphs->setEnabled(false);
    WindowOrder::instance()->requestMenuUpdate();
}

void Window1::showBusy(bool busy)
{
    // enableButtons also turns All Glyphs back on, so the next line switches it off again for a
    // collection.
    enableButtons(centralWidget(), !busy && hasFontFile());
    if (!busy && popupTop() > 0)
        m_allGlyphs->setEnabled(false);
    // Keeps the member from changing while a run works on it.
    m_popup->setEnabled(!busy);
    WindowOrder::instance()->requestMenuUpdate();
}

void Window1::showName(const QString &name)
{
    // One line in every state: in a collection the popup covers the label's lower half. While
    // reports run on all members, the line says so after the name, which gives way to it.
    const QString mark = m_allMembers ? QStringLiteral(" \u2014 ") + Localized::All_members_on() : QString();
    // The name gets the label's width less the mark. Example: a 305-point label and a 120-point
    // mark leave 185 for the name. std::max keeps the width at zero or above.
    const int room = m_label->contentsRect().width() - m_label->fontMetrics().horizontalAdvance(mark);
    const QString shown = m_label->fontMetrics().elidedText(name, Qt::ElideRight, std::max(0, room));
    m_label->setText(shown + mark);
    // A tooltip carries the full name only when it was cut.
    m_label->setToolTip(shown == name ? QString() : name);
}

// True means nothing usable: an empty path (silently), a missing file (with an alert), or
// refuseIrregularFile's verdict. Callers act only on false.
bool Window1::IsNotFontExists()
{
    if (m_fontFile.isEmpty())
        return true;
    if (!QFileInfo::exists(m_fontFile)) {
        General::ShowAlertOK(Localized::There_is_no_font_file(), QString());
        return true;
    }
    return AFDKO::refuseIrregularFile(m_fontFile);
}

void Window1::DropObject(const QList<QUrl> &urls)
{
    // Cleared first, so a rejected drop leaves the window empty rather than on the old font.
    m_fontFile.clear();
    Initialize();
    WindowOrder::instance()->requestMenuUpdate();
    // Only the first URL counts, and only a local file.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return;
    const QFileInfo info(NativePath::openable(NativePath::fromUrl(urls.first())));
    if (!info.exists() || info.isDir() || !AFDKO::isFontFileName(info.fileName())
        || AFDKO::refuseIrregularFile(info.filePath()))
        return;
    m_fontFile = info.absoluteFilePath();
    SetState();
}

int Window1::popupTop() const
{
    return m_popup->y();
}

FontTarget Window1::target() const
{
    FontTarget target;
    target.path = m_fontFile;
    target.title = windowTitle();
    // A member only while the popup shows and has a selection. A short tag gives an empty offset
    // or index 0.
    target.isMember = popupTop() > 0 && m_popup->currentIndex() >= 0;
    if (target.isMember) {
        const QStringList tag = m_popup->currentData().toStringList();
        target.member = {tag.value(0), m_popup->currentText(), tag.value(1).toInt()};
    }
    return target;
}

bool Window1::handleMenu(const QString &name)
{
    // Each name this window owns returns true, even when the action is refused. Other names return
    // false for the caller to handle.
    if (name == QLatin1String("ReportOverview")) {
        if (!IsNotFontExists())
            emit overviewRequested();
        return true;
    }
    if (name == QLatin1String("ReportFindAll")) {
        findInAllReports();
        return true;
    }
    if (name == QLatin1String("ReportAllMembers")) {
        // The name is redrawn so the "all members" mark appears or goes.
        m_allMembers = !m_allMembers;
        showName(QFileInfo(m_fontFile).fileName());
        return true;
    }
    if (name != QLatin1String("FileShowInFinder"))
        return false;
    if (!IsNotFontExists())
        Desktop::ShowInFinder(m_fontFile);
    return true;
}

void Window1::enableMenuItems(MainMenuBar &menus)
{
    menus.item(QStringLiteral("ReportFindAll"))->setEnabled(hasFontFile() && !isBusy());
    menus.item(QStringLiteral("ReportOverview"))->setEnabled(hasFontFile() && !isBusy());
    QAction *all = menus.item(QStringLiteral("ReportAllMembers"));
    all->setEnabled(hasFontFile() && popupTop() > 0 && !isBusy());
    // Checked only while enabled, so a window without a member list shows it unchecked even with
    // m_allMembers still set.
    all->setChecked(m_allMembers && all->isEnabled());
    menus.item(QStringLiteral("FileShowInFinder"))
        ->setEnabled(!m_fontFile.isEmpty() && QFileInfo::exists(m_fontFile));
}

bool Window1::eventFilter(QObject *watched, QEvent *event)
{
    // A double click on the font's icon opens its Overview.
    if (watched == m_canvas && event->type() == QEvent::MouseButtonDblClick && hasFontFile()) {
        if (!IsNotFontExists())
            emit overviewRequested();
        // Consumes the double click. Without a font the event goes to the base class.
        return true;
    }
    return DocumentWindow::eventFilter(watched, event);
}

bool Window1::event(QEvent *event)
{
    // The base class runs first. Activation then refreshes the window menu's state image.
    const bool handled = DocumentWindow::event(event);
    if (event->type() == QEvent::WindowActivate)
        WindowOrder::instance()->setWindowMenuStateImage();
    return handled;
}

void Window1::changeEvent(QEvent *event)
{
    DocumentWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized())
        WindowOrder::instance()->setWindowMenuStateImage();
}

void Window1::closeEvent(QCloseEvent *event)
{
    DocumentWindow::closeEvent(event);
    // Removes this window from WindowOrder after the base class has handled the close.
    WindowOrder::instance()->closeThisWindow(this);
}

void Window1::dragEnterEvent(QDragEnterEvent *event)
{
    // A drop while this window's tool runs would pull the font from under it.
    if (event->mimeData()->hasUrls() && !isBusy())
        event->acceptProposedAction();
}

void Window1::dropEvent(QDropEvent *event)
{
    if (isBusy()) {
        // Refuses the drop so the running tool's font stays in place.
        event->ignore();
        return;
    }
    DropObject(event->mimeData()->urls());
    event->acceptProposedAction();
}

void Window1::showEvent(QShowEvent *event)
{
    DocumentWindow::showEvent(event);
    // AdjustWindow runs on the first show only; later shows, such as after a restore, skip it.
    if (!m_adjusted) {
        m_adjusted = true;
        WindowEx::AdjustWindow(this);
    }
}

namespace {
// Tabs sit centred on the panel, whose borders lie outside the window.
class CentredTabsStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        // Centres the tabs, which a left-aligned style would push toward the panel's hidden left
        // border.
        if (hint == SH_TabBar_Alignment)
            return Qt::AlignCenter;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QFont smallFont(const QFont &base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}
} // namespace

void Window1::buildControls(QWidget *content)
{
    // Table order is creation order, and later siblings paint over earlier ones. Buttons therefore
    // sit above the tab panel, and the popup, made last, sits above the label.
    for (const Layout::Control &c : Layout::controls()) {
        QWidget *w = createControl(c, content);
        w->setObjectName(QString::fromLatin1(c.name));
        w->setGeometry(c.left, c.top, c.width, c.height);
        // Page controls are remembered for showPage's visibility and orderTabs' chain.
        if (c.page > 0)
            m_pageControls.append({w, c.page});
    }
    m_allGlyphs = content->findChild<QPushButton *>(QStringLiteral("PushButtonProofAllGlyphs"));
    // Below the tab panel, where the design leaves a strip free.
    m_notice = new ProofNotice(content);
    // Top 185 is the tab panel's bottom (65 + 120). The strip's 20 points reach the content's 205.
    m_notice->setGeometry(20, 185, 357, 20);
    // Needs every control in place, since the chain is worked out from geometries.
    orderTabs();
    addPageShortcuts();
    connect(m_tabs, &QTabWidget::currentChanged, this, &Window1::showPage);
    // Called directly because the first addTab emitted currentChanged before this connection
    // existed.
    showPage(0);
}

QWidget *Window1::createControl(const Layout::Control &c, QWidget *content)
{
    using Layout::Kind;
    switch (c.kind) {
    case Kind::Canvas:
        m_canvas = new QLabel(content);
        m_canvas->setFocusPolicy(Qt::NoFocus);
        m_canvas->setAttribute(Qt::WA_TranslucentBackground);
        // Lets eventFilter turn a double click on the icon into an Overview request.
        m_canvas->installEventFilter(this);
        return m_canvas;
    case Kind::Label: {
        m_label = new QLabel(content);
        QFont font = m_label->font();
        font.setPixelSize(15); // logical pixels, whatever the scale factor
        m_label->setFont(font);
        return m_label;
    }
    case Kind::TabPanel: {
        m_tabs = new QTabWidget(content);
        auto *style = new CentredTabsStyle;
        // Parented to the tab widget so it is deleted with it, since setStyle does not take
        // ownership.
        style->setParent(m_tabs);
        m_tabs->setStyle(style);
        for (const QString &page : Layout::pages())
            m_tabs->addTab(new QWidget, page);
        return m_tabs;
    }
    case Kind::Button:
        return new QPushButton(c.localized ? c.localized() : QString::fromLatin1(c.caption), content);
    case Kind::CheckBox:
        // The check box's table row carries a localized caption.
        m_toPdf = new QCheckBox(c.localized(), content);
        m_toPdf->setFont(smallFont(m_toPdf->font()));
        // Starts checked. Its geometry is set again the first time its page shows.
        m_toPdf->setChecked(true);
        return m_toPdf;
    case Kind::Popup:
        m_popup = new QComboBox(content);
        m_popup->setFont(smallFont(m_popup->font()));
        return m_popup;
    }
    // Not reached for any kind the table uses.
    return nullptr;
}

// Tab moves in reading order, worked out from where the controls stand: the member popup, the
// tabs, then the shown page's controls row by row (hidden pages' controls are skipped).
void Window1::orderTabs()
{
    QList<QWidget *> chain;
    // Page 0 stands for the popup and tabs, and pages 1 to 5 for the tab pages, so the bound is
    // inclusive.
    for (int page = 0; page <= Layout::pages().size(); ++page) {
        QList<QWidget *> controls;
        QVector<QRect> rects;
        if (page == 0) {
            controls = {m_popup, m_tabs};
        } else {
            for (const auto &control : qAsConst(m_pageControls)) {
                if (control.second == page)
                    controls.append(control.first);
            }
        }
        for (QWidget *control : qAsConst(controls))
            rects.append(control->geometry());
        for (int index : Layout::readingOrder(rects))
            chain.append(controls.at(index));
    }
    // Each control is linked to the next, building one chain across all pages.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));
}

// Ctrl+Tab and Ctrl+Page Down go to the next page, Ctrl+Shift+Tab and Ctrl+Page Up to the
// previous one, round the ends.
void Window1::addPageShortcuts()
{
    const struct {
        QKeySequence::StandardKey standard;
        QKeySequence page;
        int step;
    } rows[] = {{QKeySequence::NextChild, QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
                {QKeySequence::PreviousChild, QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1}};
    for (const auto &row : rows) {
        auto *action = new QAction(this);
        // The platform's standard bindings plus Ctrl+Page Down or Up.
        action->setShortcuts(QKeySequence::keyBindings(row.standard) << row.page);
        const int step = row.step;
        connect(action, &QAction::triggered, this, [this, step] {
            const int count = m_tabs->count();
            // Wraps at both ends. Example: with 5 pages, step -1 from index 0 gives (0 - 1 + 5) %
            // 5 = 4.
            m_tabs->setCurrentIndex((m_tabs->currentIndex() + step + count) % count);
        });
        addAction(action);
    }
}

void Window1::showPage(int index)
{
    for (const auto &control : qAsConst(m_pageControls))
        control.first->setVisible(control.second == index + 1);
    // The caption gets the room it needs in the user's language and desktop font, measured when
    // its page first shows: its smaller font is one the window's first paint can do without.
    if (!m_toPdfSized && !m_toPdf->isHidden()) {
        // The check box is sized once only: its size hint is read when its page is first visible.
        m_toPdfSized = true;
        m_toPdf->setGeometry(Layout::checkBoxGeometry(m_toPdf->sizeHint()));
    }
}

void Window1::connectButtons()
{
    for (const ReportRow &row : Reports::rows()) {
        auto *button = findChild<QPushButton *>(QString::fromLatin1(row.button));
        // `row` refers into the static table from Reports::rows(), so the reference outlives the
        // connection.
        connect(button, &QPushButton::clicked, this, [this, &row] { runReport(row); });
    }
    for (const ProofRow &row : Proof::rows()) {
        auto *button = findChild<QPushButton *>(QString::fromLatin1(row.button));
        connect(button, &QPushButton::clicked, this, [this, &row] { runProof(row); });
    }
    // The cmap button has no Reports row and opens its own view.
    connect(findChild<QPushButton *>(QStringLiteral("PushButton2")), &QPushButton::clicked, this,
            &Window1::openCmap);
}
