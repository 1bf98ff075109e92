// The Overview as the user meets it: opened from the font window (Report > Overview…, a double
// click on the icon), filled in from the tools' text two runs at a time, each fact read with
// its caption and leading to its report's line, copied and saved; "Check All Tables"; a failed
// or cancelled part saying so; closing it while a tool hangs; and the real tools' facts.
#include "app/app.h"
#include "fontwindow/window1.h"
#include "output/reportfont.h"
#include "output/textarea.h"
#include "output/windowres.h"
#include "base/texts.h"
#include "overview/factdelegate.h"
#include "overview/overviewpreview.h"
#include "overview/sampleface.h"
#include "overview/sampleline.h"
#include "ui/memberface.h"
#include "overview/overviewtexts.h"
#include "overview/overviewwindow.h"
#include "support/resultwindows.h"
#include "support/appfixture.h"
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/charmap.h"
#include "tools/shell.h"
#include "tools/unicodedata.h"

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTranslator>
#include <QTreeWidget>
#include <QtTest>

#include <signal.h>

using Section = OverviewFacts::Section;

class Test_overview : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void factsFromTheTools_data();
    void factsFromTheTools();
    void factOpensItsReportLine();
    void manyMappingsCountedOnAWorker();
    void enterOpensTheSameReport();
    void readWithCaptions();
    void copyAndSave();
    void foldedSectionUnfolds();
    void failedAndCancelledParts();
    void featureTablesOnlyForNamedFeatures_data();
    void featureTablesOnlyForNamedFeatures();
    void closingWhileAToolHangs();
    void checkAllTables();
    void openedFromTheFontWindow();
    void previewChoosesTheMember();
    void sampleIsShaped();
    void longValuesEndInAnEllipsis_data();
    void longValuesEndInAnEllipsis();
    void widthsAsTheFontEngineMeasures_data();
    void widthsAsTheFontEngineMeasures();
    void sampleSuitsTheFont_data();
    void namesOncePerLanguage_data();
    void namesOncePerLanguage();
    void featuresWithTheirOwnNames();
    void sampleSuitsTheFont();
    void realFonts_data();
    void realFonts();
    void japanese();
    void darkPalette();
    void sampleLineFollowsItsPalette();
    void waterfallDrawnOnceAsItOpens();
    void smallWindowKeepsTheFacts();

private:
    OverviewWindow *openOn(const QString &font);
    // Opened on screen with every fact in, or nothing.
    OverviewWindow *openFilled(const QString &font);
    QTemporaryDir m_fonts;
    AppFixture m_app;
};

namespace {
// Loads `path`'s face into `preview` and waits for the engine's answer and drawings.
bool loadFace(OverviewPreview &preview, const QString &path, const QString &memberOffset = QString())
{
    preview.load(path, memberOffset);
    return QTest::qWaitFor([&] { return preview.isSettled(); }, 10000) && preview.isLoaded();
}

// A spot that answers the Overview's runs with DejaVu Sans's recorded dumps, and complains
// on standard error about its GSUB; a tx that crashes.
void writeTools(FakeTools &tools, const QString &extra = QString())
{
    const QString data = Shell::quote(QStringLiteral(FONTLENS_TEST_DATA "/spot-3.6.2/DejaVuSans-"));
    tools.write(QStringLiteral("spot"), extra + QStringLiteral(
        "d=%1\n"
        "case \"$1 $2\" in\n"
        "  '-T '*) cat \"${d}sfnt.txt\";;\n"
        "  '-t name=3,head,hhea,OS/2,post,maxp,fvar,cmap=2')\n"
        "    echo \"spot [WARNING]: sfnt can't read fvar because table missing\" >&2\n"
        "    for t in OS2 cmap2 head hhea maxp name3 post-start; do cat \"${d}$t.txt\"; done;;\n"
        "  '-t cmap=5') [ \"$3\" = -C4 ] || exit 9; cat \"${d}cmap5-C4.txt\";;\n"
        "  '-t GSUB=5') cat \"${d}GSUB5.txt\";;\n"
        "  '-t GPOS=5') cat \"${d}GPOS5.txt\";;\n"
        "  '-t GSUB=7') echo 'lookup 1'; echo 'spot [WARNING]: GSUB: Context substitution specifies 4 "
        "glyphClasses to match, but only 3 are defined' >&2;;\n"
        "  *) echo 'nothing here';;\n"
        "esac\n").arg(data));
    tools.write(QStringLiteral("tx"), QStringLiteral("kill -SEGV $$"));
}

QTreeWidgetItem *fact(OverviewWindow *w, Section section, const QString &caption)
{
    QTreeWidgetItem *top = w->sectionItem(section);
    top->setExpanded(true); // a folded section's rows are made when it is unfolded
    for (QTreeWidgetItemIterator it(top); *it; ++it) {
        if ((*it)->text(0) == caption && *it != top)
            return *it;
    }
    return nullptr;
}

QString valueOf(OverviewWindow *w, Section section, const QString &caption)
{
    QTreeWidgetItem *item = fact(w, section, caption);
    return item ? item->text(1) : QStringLiteral("(missing)");
}

const QString kPangram = QStringLiteral("The quick brown fox jumps over the lazy dog. 0123456789");

// spot's cmap=5 lines for `codePoints`, as it prints a Unicode subtable.
QString mappingDump(const QVector<char32_t> &codePoints)
{
    QString dump = QStringLiteral("--- encoding[4]\nplatformId=3\nscriptId  =10\nlanguageId=0\n--- [code]=glyphId\n");
    for (int i = 0; i < codePoints.size(); ++i)
        dump += QStringLiteral("[%1]=%2 \n").arg(uint(codePoints.at(i)), 8, 16, QLatin1Char('0')).toUpper().arg(i + 1);
    return dump;
}

QVector<char32_t> range(char32_t first, char32_t last)
{
    QVector<char32_t> list;
    for (char32_t c = first; c <= last; ++c)
        list.append(c);
    return list;
}

// The centre of `item` in its window's coordinates, scrolled into view first.
QPoint centreOf(OverviewWindow *w, QTreeWidgetItem *item)
{
    for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
        p->setExpanded(true);
    w->factsView()->scrollToItem(item);
    const QRect rect = w->factsView()->visualItemRect(item);
    return w->factsView()->viewport()->mapTo(w, rect.center());
}
} // namespace

void Test_overview::init()
{
    QVERIFY(m_app.start());
}

void Test_overview::cleanup()
{
    QList<OverviewWindow *> overviews; // shown, or still waiting for their facts
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *overview = qobject_cast<OverviewWindow *>(w))
            overviews << overview;
    }
    qDeleteAll(overviews);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(m_app.stop());
}

OverviewWindow *Test_overview::openOn(const QString &font)
{
    Window1 *window = m_app->createNewWindow(font);
    window->show();
    window->handleMenu(QStringLiteral("ReportOverview"));
    // It shows at once, and fills in as the runs end.
    const QList<OverviewWindow *> windows = shownWindows<OverviewWindow>();
    return windows.isEmpty() ? nullptr : windows.first();
}

OverviewWindow *Test_overview::openFilled(const QString &font)
{
    OverviewWindow *w = openOn(font);
    const bool filled = w && QTest::qWaitForWindowExposed(w)
        && QTest::qWaitFor([w] { return !w->isRunning(); }, 10000);
    return filled ? w : nullptr;
}

void Test_overview::factsFromTheTools_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("report");
    QTest::addColumn<int>("line");     // 0: only its text is checked
    QTest::addColumn<QString>("holds"); // what the line it leads to says

    QTest::newRow("version") << int(OverviewFacts::Names) << "Version" << "Version 2.37" << "[name] " << 21 << "<Version 2.37>";
    QTest::newRow("licence URL") << int(OverviewFacts::Names) << "Licence URL"
                                 << "http://dejavu.sourceforge.net/wiki/index.php/License" << "[name] " << 26 << "409,  14,";
    QTest::newRow("vendor") << int(OverviewFacts::Names) << "Vendor ID" << "PfEd" << "[OS/2] " << 80 << "vendor            =PfEd";
    QTest::newRow("em") << int(OverviewFacts::Metrics) << "Units per em" << "2048" << "[head] " << 7 << "unitsPerEm        =2048";
    QTest::newRow("box") << int(OverviewFacts::Metrics) << "Bounding box (xMin, yMin, xMax, yMax)"
                         << "-2090, -948, 3673, 2524" << "[head] " << 10 << "xMin              =-2090";
    QTest::newRow("hhea") << int(OverviewFacts::Metrics) << "Descender (hhea)" << "-483" << "[hhea] " << 4 << "descender             =-483";
    QTest::newRow("typo") << int(OverviewFacts::Metrics) << "Line gap (typo)" << "410" << "[OS/2] " << 86 << "TypoLineGap  =410";
    QTest::newRow("underline") << int(OverviewFacts::Metrics) << "Underline thickness" << "90" << "[post] " << 5 << "underlineThickness=90";
    QTest::newRow("fixed pitch") << int(OverviewFacts::Metrics) << "Fixed pitch" << "No" << "[post] " << 6 << "isFixedPitch      =0";
    QTest::newRow("weight") << int(OverviewFacts::Classification) << "Weight class" << "400 Normal/Regular"
                            << "[OS/2] " << 4 << "weightClass       =400";
    QTest::newRow("embedding") << int(OverviewFacts::Classification) << "Embedding (fsType)"
                               << "Installable (0000)" << "[OS/2] " << 6 << "type              =0000";
    QTest::newRow("panose") << int(OverviewFacts::Classification) << "PANOSE family kind" << "Text & Display"
                            << "[OS/2] " << 19 << "panose            =2b63384224";
    QTest::newRow("outlines") << int(OverviewFacts::File) << "Outline format" << "TrueType" << "[sfnt] " << 3 << "[TrueType]";
    QTest::newRow("glyphs") << int(OverviewFacts::File) << "Glyphs" << "6253" << "[maxp] " << 3 << "numGlyphs";
    QTest::newRow("glyf") << int(OverviewFacts::Tables) << "glyf" << "557,508 bytes" << "[sfnt] " << 19 << "{'glyf',";
    QTest::newRow("small caps") << int(OverviewFacts::Layout) << "Small capitals" << "No" << "" << 0 << "";
    QTest::newRow("Catalan") << int(OverviewFacts::Layout) << "CAT" << "Catalan" << "[GSUB features] " << 90
                             << "Language 'CAT '";
    QTest::newRow("liga") << int(OverviewFacts::Layout) << "liga" << "Standard Ligatures" << "[GSUB features] " << 0 << "='liga'";
    // The cmap excerpt maps U+0020-002E, U+00EF-00F9 and two emoticons.
    QTest::newRow("characters") << int(OverviewFacts::Coverage) << "Characters mapped" << "28"
                                << "[cmap mappings] " << 6 << "[00000020]=3";
    QTest::newRow("Basic Latin") << int(OverviewFacts::Coverage) << "Basic Latin" << "15 / 128"
                                 << "[cmap mappings] " << 6 << "[00000020]=3";
    QTest::newRow("Latin-1") << int(OverviewFacts::Coverage) << "Latin-1 Supplement" << "11 / 128"
                             << "[cmap mappings] " << 21 << "[000000EF]=177";
    QTest::newRow("Emoticons") << int(OverviewFacts::Coverage) << "Emoticons" << "2 / 80"
                               << "[cmap mappings] " << 32 << "[0001F640]=5919";
    QTest::newRow("Latin script") << int(OverviewFacts::Coverage) << "Latin" << "10"
                                  << "[cmap mappings] " << 21 << "[000000EF]=177";
    QTest::newRow("Turkish") << int(OverviewFacts::Coverage) << "Turkish" << "missing ÇçĞğİıÖŞşÜü"
                             << "[cmap mappings] " << 28 << "[000000F6]=184";
    QTest::newRow("kern") << int(OverviewFacts::Layout) << "kern" << "Kerning" << "[GPOS features] " << 0 << "='kern'";
}

void Test_overview::factsFromTheTools()
{
    writeTools(m_app.tools());
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QCOMPARE(w->windowTitle(), QStringLiteral("[Overview] Sample"));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);

    QFETCH(int, section);
    QFETCH(QString, caption);
    QFETCH(QString, report);
    QFETCH(int, line);
    QTreeWidgetItem *item = fact(w, Section(section), caption);
    QVERIFY2(item, qPrintable(caption));
    QTEST(item->text(1), "value");
    if (report.isEmpty())
        return;
    QSignalSpy opened(w, &OverviewWindow::reportRequested);
    w->activateFact(item);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), report + QStringLiteral("Sample"));
    if (line)
        QCOMPARE(opened.at(0).at(4).toInt(), line);
    QVERIFY(opened.at(0).at(4).toInt() > 0);
    // The line it leads to holds the fact's value or tag.
    const QString text = opened.at(0).at(1).toString();
    const QString shown = text.section(QLatin1Char('\n'), opened.at(0).at(4).toInt() - 1, opened.at(0).at(4).toInt() - 1);
    QCOMPARE(opened.at(0).at(5).toInt(), int(shown.size()));
    if (report.startsWith(QLatin1String("[cmap mappings]"))) // the subtable spot's listing names best
        QCOMPARE(opened.at(0).at(2).value<ReportCommand>().arguments, QStringLiteral("-t cmap=5 -C4 "));
    QFETCH(QString, holds);
    QVERIFY2(shown.contains(holds), qPrintable(shown));
}

void Test_overview::manyMappingsCountedOnAWorker()
{
    // A long mappings' dump (a CJK font's) is decoded and counted off the window's thread: the
    // same facts, leading to the same lines of the same text.
    const QString cmap = Shell::quote(QStringLiteral(FONTLENS_TEST_DATA "/spot-3.6.2/DejaVuSans-cmap5-C4.txt"));
    writeTools(m_app.tools(), QStringLiteral("if [ \"$1 $2 $3\" = '-t cmap=5 -C4' ]; then cat %1; "
                                             "yes 'a line past the mappings' | head -c 300000; exit 0; fi\n").arg(cmap));
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);
    QCOMPARE(valueOf(w, OverviewFacts::Coverage, QStringLiteral("Characters mapped")), QStringLiteral("28"));
    QCOMPARE(valueOf(w, OverviewFacts::Coverage, QStringLiteral("Latin-1 Supplement")), QStringLiteral("11 / 128"));
    QSignalSpy opened(w, &OverviewWindow::reportRequested);
    w->activateFact(fact(w, OverviewFacts::Coverage, QStringLiteral("Latin-1 Supplement")));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("[cmap mappings] Sample"));
    const QString text = opened.at(0).at(1).toString();
    QVERIFY(text.size() > 300000);
    QCOMPARE(opened.at(0).at(4).toInt(), 21);
    QCOMPARE(text.section(QLatin1Char('\n'), 20, 20).trimmed(), QStringLiteral("[000000EF]=177"));
}

void Test_overview::factOpensItsReportLine()
{
    writeTools(m_app.tools());
    OverviewWindow *w = openFilled(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QTreeWidgetItem *version = fact(w, OverviewFacts::Names, QStringLiteral("Version"));
    QVERIFY(version);
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, centreOf(w, version));
    QTRY_COMPARE(resultWindows().size(), 1);
    WindowRes *report = resultWindows().first();
    QCOMPARE(report->windowTitle(), QStringLiteral("[name] Sample"));
    QTest::qWait(300); // the selection stays once the window is up
    QCOMPARE(report->textArea()->selectedText(),
             QStringLiteral("[18]={ 3, 1, 409,   5,  24,0246} [0246]=<Version 2.37>"));
    // It can be run again on another font like the name button's report.
    QCOMPARE(report->reportCommand().arguments, QStringLiteral("-t name=3 "));
}

void Test_overview::enterOpensTheSameReport()
{
    writeTools(m_app.tools());
    OverviewWindow *w = openFilled(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    // Two facts of one report: the second finds the window the first opened.
    for (const char *caption : {"Ascender (typo)", "Descender (win)"}) {
        QTreeWidgetItem *item = fact(w, OverviewFacts::Metrics, QLatin1String(caption));
        QVERIFY(item);
        w->factsView()->setCurrentItem(item);
        w->activateWindow();
        QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    }
    QTRY_COMPARE(resultWindows().size(), 1);
    QCOMPARE(resultWindows().first()->windowTitle(), QStringLiteral("[OS/2] Sample"));
    QCOMPARE(resultWindows().first()->textArea()->selectedText(), QStringLiteral("windowsDescent    =483"));
}

void Test_overview::readWithCaptions()
{
    writeTools(m_app.tools());
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);
    QAccessibleInterface *view = QAccessible::queryAccessibleInterface(w->factsView());
    QVERIFY(view);
    QStringList read;
    std::function<void(QAccessibleInterface *)> walk = [&](QAccessibleInterface *node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface *child = node->child(i);
            read << child->text(QAccessible::Name);
            walk(child);
        }
    };
    walk(view);
    for (const char *expected : {"Version: Version 2.37", "Glyphs: 6253", "Units per em: 2048",
                                 "Embedding (fsType): Installable (0000)"})
        QVERIFY2(read.contains(QLatin1String(expected)), expected);
    // A licence of several lines shows on one, and is read out and tipped whole.
    QTreeWidgetItem *licence = fact(w, OverviewFacts::Names, QStringLiteral("Licence"));
    QVERIFY(licence);
    const QString whole = licence->data(1, OverviewWindow::kValueRole).toString();
    QVERIFY(whole.contains(QLatin1Char('\n')));
    QVERIFY(!licence->text(1).contains(QLatin1Char('\n')));
    QVERIFY(read.contains(QStringLiteral("Licence: ") + whole));
    QCOMPARE(licence->toolTip(1), whole.left(2000));
}

void Test_overview::foldedSectionUnfolds()
{
    // A folded section's rows are made when it is unfolded, with the mouse as with the keys;
    // until then it shows that it has some.
    writeTools(m_app.tools());
    OverviewWindow *w = openFilled(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QTreeWidget *view = w->factsView();
    QTreeWidgetItem *layout = w->sectionItem(OverviewFacts::Layout);
    QVERIFY(!layout->isExpanded());
    QCOMPARE(layout->childCount(), 0);
    QCOMPARE(layout->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);
    view->scrollToItem(layout);
    const QRect row = view->visualItemRect(layout);
    // The branch's arrow, in the indentation left of a section's title.
    const QPoint arrow = view->viewport()->mapTo(w, QPoint(view->indentation() / 2, row.center().y()));
    QTest::mouseClick(w->windowHandle(), Qt::LeftButton, {}, arrow);
    QTRY_VERIFY(layout->isExpanded());
    QVERIFY(layout->childCount() > 0);
    QCOMPARE(valueOf(w, OverviewFacts::Layout, QStringLiteral("latn")), QStringLiteral("Latin"));
}

void Test_overview::copyAndSave()
{
    RecordingDialogs &dialogs = m_app.dialogs();
    writeTools(m_app.tools());
    OverviewWindow *w = openFilled(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    fact(w, OverviewFacts::File, QStringLiteral("Glyphs"))->setSelected(true);
    fact(w, OverviewFacts::Names, QStringLiteral("Family"))->setSelected(true);
    w->factsView()->setFocus();
    QTest::keyClick(w->windowHandle(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Family: DejaVu Sans\nGlyphs: 6253"));

    QTemporaryDir dir;
    dialogs.answers = {dir.filePath(QStringLiteral("o.md")), dir.filePath(QStringLiteral("o.txt"))};
    w->saveAs(true);
    w->saveAs(false);
    QCOMPARE(dialogs.suggestedNames, (QStringList{"[Overview] Sample.md", "[Overview] Sample.txt"}));
    QFile markdown(dir.filePath(QStringLiteral("o.md")));
    QVERIFY(markdown.open(QIODevice::ReadOnly));
    const QString md = QString::fromUtf8(markdown.readAll());
    QVERIFY(md.startsWith(QStringLiteral("# [Overview] Sample\n")));
    QVERIFY(md.contains(QStringLiteral("## Names\n\n- **Family**: DejaVu Sans\n")));
    QVERIFY(md.contains(QStringLiteral("\n  - **latn**: Latin\n")));
    QFile text(dir.filePath(QStringLiteral("o.txt")));
    QVERIFY(text.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(text.readAll()).contains(QStringLiteral("\nFile\n  Outline format: TrueType\n  Glyphs: 6253\n")));
}

void Test_overview::featureTablesOnlyForNamedFeatures_data()
{
    QTest::addColumn<QString>("gsub");   // what GSUB=5 lists
    QTest::addColumn<int>("status");     // how GSUB=2 ends
    QTest::addColumn<bool>("tables");    // whether GSUB=2 runs
    QTest::addColumn<QString>("said");   // what the layout section says of it

    QTest::newRow("no stylistic sets: no run") << "DejaVuSans-GSUB5.txt" << 0 << false << "";
    QTest::newRow("stylistic sets: one run") << "Inter-GSUB5.txt" << 0 << true << "";
    QTest::newRow("a failing run says so") << "Inter-GSUB5.txt" << 4 << true
                                           << "[GSUB feature tables] Sample failed, Error Code: 4";
}

void Test_overview::featureTablesOnlyForNamedFeatures()
{
    // The feature tables' long dump runs only for a font whose GSUB lists stylistic sets or
    // character variants, once; its failure is said where the features are.
    QFETCH(QString, gsub);
    QFETCH(int, status);
    QFETCH(bool, tables);
    QFETCH(QString, said);
    FakeTools &tools = m_app.tools();
    const QString data = QStringLiteral(FONTLENS_TEST_DATA "/spot-3.6.2/");
    writeTools(tools, QStringLiteral("case \"$1 $2\" in\n"
                                     "  '-t GSUB=5') cat %1; exit 0;;\n"
                                     "  '-t GSUB=2') echo run >> %2; cat %3; exit %4;;\n"
                                     "esac\n")
                          .arg(Shell::quote(data + gsub), Shell::quote(tools.file(QStringLiteral("tables.txt"))),
                               Shell::quote(data + QStringLiteral("Inter-GSUB2-start.txt")))
                          .arg(status));
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);
    QFile runs(tools.file(QStringLiteral("tables.txt")));
    QCOMPARE(runs.open(QIODevice::ReadOnly) ? runs.readAll() : QByteArray(), tables ? QByteArray("run\n") : QByteArray());
    QVERIFY(fact(w, OverviewFacts::Layout, QStringLiteral("GSUB")));
    if (!said.isEmpty())
        QVERIFY(fact(w, OverviewFacts::Layout, said));
    QVERIFY(!fact(w, OverviewFacts::Layout, QStringLiteral("Waiting for the tools…")));
}

void Test_overview::failedAndCancelledParts()
{
    FakeTools &tools = m_app.tools();
    // The run of the tables fails; GPOS hangs until the user stops the runs.
    writeTools(tools, QStringLiteral("case \"$2\" in name=3,*) echo 'spot: bad font' >&2; exit 3;; esac\n"
                                     "[ \"$2\" = GPOS=5 ] && exec sleep 600\n"));
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(fact(w, OverviewFacts::Layout, QStringLiteral("Small capitals")), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(fact(w, OverviewFacts::File, QStringLiteral("Outline format")), 10000);
    QVERIFY(fact(w, OverviewFacts::Layout, QStringLiteral("Waiting for the tools…")));
    QVERIFY(w->isRunning());
    w->stop();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 5000);
    // What ended before the stop is in; what did not says it was cancelled.
    QVERIFY(fact(w, OverviewFacts::Layout, QStringLiteral("Cancelled.")));
    QVERIFY(!fact(w, OverviewFacts::Layout, QStringLiteral("Waiting for the tools…")));
    QCOMPARE(valueOf(w, OverviewFacts::Layout, QStringLiteral("liga")), QStringLiteral("Standard Ligatures"));
    QVERIFY(!fact(w, OverviewFacts::Layout, QStringLiteral("kern")));
    // Every report of the failed run says so in its place, with its status.
    for (const auto &[section, said] : QVector<QPair<Section, QString>>{
             {OverviewFacts::Names, "[name] Sample failed, Error Code: 3"},
             {OverviewFacts::Names, "[head] Sample failed, Error Code: 3"},
             {OverviewFacts::Metrics, "[post] Sample failed, Error Code: 3"},
             {OverviewFacts::Classification, "[OS/2] Sample failed, Error Code: 3"},
             {OverviewFacts::File, "[maxp] Sample failed, Error Code: 3"},
             {OverviewFacts::Coverage, "[cmap formats] Sample failed, Error Code: 3"},
         })
        QVERIFY2(fact(w, section, said), qPrintable(said));
    QVERIFY(!fact(w, OverviewFacts::Names, QStringLiteral("Version")));
    QCOMPARE(valueOf(w, OverviewFacts::File, QStringLiteral("Outline format")), QStringLiteral("TrueType"));
}

void Test_overview::closingWhileAToolHangs()
{
    FakeTools &tools = m_app.tools();
    const QString pids = tools.file(QStringLiteral("pids"));
    tools.writeHanging(QStringLiteral("spot"), pids);
    tools.writeHanging(QStringLiteral("tx"));
    QPointer<OverviewWindow> w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QSignalSpy opened(w.data(), &OverviewWindow::reportRequested);
    QTRY_VERIFY_WITH_TIMEOUT(QFile(pids).size() > 0, 5000);
    QVERIFY(w->isRunning());
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
    QCOMPARE(opened.size(), 0);
    // The hung tools end with the window.
    QFile file(pids);
    QVERIFY(file.open(QIODevice::ReadOnly));
    for (const QByteArray &pid : file.readAll().split('\n')) {
        if (!pid.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(::kill(pid.toInt(), 0) != 0, 5000);
    }
    QTest::qWait(50); // nothing left to arrive
}

void Test_overview::checkAllTables()
{
    writeTools(m_app.tools());
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->problemsItem()->isHidden());
    QTest::mouseClick(w->checkButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);
    QTreeWidgetItem *problems = w->problemsItem();
    QVERIFY(!problems->isHidden());
    QStringList rows;
    for (int i = 0; i < problems->childCount(); ++i)
        rows << problems->child(i)->text(0) + QStringLiteral(" | ") + problems->child(i)->text(1);
    rows.sort();
    QCOMPARE(rows, (QStringList{
                       "[GSUB] Sample | spot [WARNING]: GSUB: Context substitution specifies 4 glyphClasses to "
                       "match, but only 3 are defined",
                       "[dump] Sample | Segmentation fault", // what the shell says of its tool
                       "[dump] Sample | tx ended with status 139",
                   }));
    QCOMPARE(w->findChild<QLabel *>(QStringLiteral("OverviewCheckStatus"))->text(),
             QStringLiteral("3 warnings or errors in 14 reports"));
    // The complaint leads to its report.
    QSignalSpy opened(w, &OverviewWindow::reportRequested);
    for (int i = 0; i < problems->childCount(); ++i) {
        if (problems->child(i)->text(0).startsWith(QLatin1String("[GSUB]")))
            w->activateFact(problems->child(i));
    }
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("[GSUB] Sample"));
    QCOMPARE(opened.at(0).at(1).toString(), QStringLiteral("lookup 1"));

    // "Glyphs…" asks for the Glyphs window of the same font.
    QSignalSpy glyphs(w, &OverviewWindow::glyphsRequested);
    QTest::mouseClick(w->glyphsButton(), Qt::LeftButton);
    QCOMPARE(glyphs.size(), 1);
    QCOMPARE(glyphs.at(0).at(0).value<FontTarget>().path, fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
}

void Test_overview::openedFromTheFontWindow()
{
    writeTools(m_app.tools());
    Window1 *window = m_app->createNewWindow(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window->windowHandle(), Qt::Key_I, Qt::ControlModifier);
    QTRY_COMPARE(shownWindows<OverviewWindow>().size(), 1);
    QCOMPARE(shownWindows<OverviewWindow>().first()->windowTitle(), QStringLiteral("[Overview] Sample"));

    // A double click on the icon opens another.
    auto *icon = window->findChild<QLabel *>();
    QVERIFY(icon);
    QLabel *canvas = nullptr;
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->pixmap().isNull())
            canvas = label;
    }
    QVERIFY(canvas);
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, {}, canvas->mapTo(window, canvas->rect().center()));
    QTRY_COMPARE(shownWindows<OverviewWindow>().size(), 2);

    // An empty window has nothing to show.
    Window1 *empty = m_app->createNewWindow();
    empty->show();
    QVERIFY(!empty->handleMenu(QStringLiteral("ReportOverview")) || shownWindows<OverviewWindow>().size() == 2);
    QCOMPARE(shownWindows<OverviewWindow>().size(), 2);
}

void Test_overview::previewChoosesTheMember()
{
    // A collection's preview draws the chosen member's face, not the file's first one.
    OverviewPreview mono;
    QVERIFY(loadFace(mono, wqyMicroHei(), QStringLiteral("0x160")));
    QCOMPARE(mono.family(), QStringLiteral("WenQuanYi Micro Hei Mono"));
    OverviewPreview first;
    QVERIFY(loadFace(first, wqyMicroHei(), QStringLiteral("0x14")));
    QCOMPARE(first.family(), QStringLiteral("WenQuanYi Micro Hei"));
    // A whole file, a font the other way.
    OverviewPreview whole;
    QVERIFY(loadFace(whole, dejaVuSans()));
    QCOMPARE(whole.family(), QStringLiteral("DejaVu Sans"));

    // A file the engine cannot load says so in its place; the sizes stay as the waterfall's.
    QTemporaryDir dir;
    OverviewPreview preview;
    QVERIFY(!loadFace(preview, fakeFont(dir, QStringLiteral("Broken.ttf"))));
    QVERIFY(preview.message()->isVisibleTo(&preview));
    QCOMPARE(preview.message()->text(), QStringLiteral("The desktop's font engine cannot load this font."));
    QCOMPARE(OverviewPreview::sizes(), (QVector<int>{12, 18, 24, 36, 48, 72}));
}

void Test_overview::sampleIsShaped()
{
    // The sample is shaped as text is: Arabic letters join (their initial and final forms are
    // other glyphs than the letter alone), and a character the font lacks is its missing-glyph
    // box (glyph 0), not a glyph borrowed from another font.
    SampleFace face;
    QVERIFY(face.load(MemberFace::read(dejaVuSans())));
    const QVector<quint32> alone = face.shape(QStringLiteral("\u0628"), 24).glyphIndexes();
    const QVector<quint32> joined = face.shape(QStringLiteral("\u0628\u0628"), 24).glyphIndexes();
    QCOMPARE(alone.size(), 1);
    QCOMPARE(joined.size(), 2);
    QVERIFY(alone.first() != 0);
    QVERIFY(!joined.contains(alone.first()));
    QVERIFY(joined.at(0) != joined.at(1));
    const QGlyphRun lacking = face.shape(QStringLiteral("A\u4E2D"), 24);
    QCOMPARE(lacking.glyphIndexes().size(), 2);
    QVERIFY(lacking.glyphIndexes().at(0) != 0);
    QCOMPARE(lacking.glyphIndexes().at(1), 0u);
    // Placed from the origin along the line, at the size asked for.
    QCOMPARE(lacking.positions().at(0).x(), 0.0);
    QVERIFY(lacking.positions().at(1).x() > 0);
    QCOMPARE(lacking.rawFont().pixelSize(), 24.0);
}

void Test_overview::longValuesEndInAnEllipsis_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("fillsTheCell");
    QTest::newRow("fits") << QStringLiteral("Version 2.37") << true << false;
    QTest::newRow("a little too long")
        << QStringLiteral("Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Copyright (c) 2006 by Tavmjong Bah.")
        << false << true;
    // A licence on one line: thousands of characters, of which only the start is laid out.
    QTest::newRow("a licence") << QStringLiteral("This Font Software is licensed under the SIL Open Font License. ").repeated(80)
                               << false << true;
    // Narrow characters: more of them than the cell's width in average characters.
    QTest::newRow("narrow characters") << QString(800, QLatin1Char('i')) << false << true;
    // Characters of no width: what is laid out fits, yet the value goes on, and says so.
    QTest::newRow("no width") << QLatin1Char('x') + QString(3000, QChar(0x200B)) << false << false;
}

void Test_overview::longValuesEndInAnEllipsis()
{
    QFETCH(QString, value);
    QFETCH(bool, whole);
    QFETCH(bool, fillsTheCell);
    // In the program's font, and in the facts' fixed-pitch font, whose ASCII is not shaped.
    for (const QFont &font : {QApplication::font(), reportFont()}) {
        const QFontMetrics metrics(font);
        const int width = 400;
        const QString shown = FactDelegate::shownText(value, metrics, width, FactDelegate::fixedPitch(font));
        if (whole) {
            QCOMPARE(shown, value);
            continue;
        }
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        QVERIFY(value.startsWith(shown.chopped(1)));
        QVERIFY(shown.size() < value.size());
        // As much as fits is shown, and no more.
        QVERIFY(metrics.horizontalAdvance(shown) <= width + metrics.horizontalAdvance(QChar(0x2026)));
        QVERIFY(!fillsTheCell || metrics.horizontalAdvance(shown) > width / 2);
    }
}

void Test_overview::widthsAsTheFontEngineMeasures_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("caption") << QStringLiteral("Units per em");
    QTest::newRow("punctuation and digits") << QStringLiteral("fsSelection: 0x0040 (REGULAR), [1, 2] ~{x}|");
    QTest::newRow("long value") << QStringLiteral("Copyright (c) 2003 by Bitstream, Inc. ").repeated(20);
    QTest::newRow("accented") << QStringLiteral("Ingl\u00E9s, T\u00FCrk\u00E7e, Ti\u1EBFng Vi\u1EC7t");
    QTest::newRow("CJK") << QStringLiteral("\u65E5\u672C\u8A9E\u306E\u898B\u51FA\u3057");
    QTest::newRow("tab") << QStringLiteral("a\tb");
    QTest::newRow("empty") << QString();
}

void Test_overview::widthsAsTheFontEngineMeasures()
{
    QFETCH(QString, text);
    const QFont facts = reportFont();
    const qreal pitch = FactDelegate::fixedPitch(facts);
    QVERIFY2(pitch > 0, "the facts' font has a fixed pitch");
    QCOMPARE(FactDelegate::fixedPitch(QApplication::font()), 0.0);
    // A width worked out from the pitch is the one the font engine measures.
    const QFontMetrics metrics(facts);
    QCOMPARE(FactDelegate::textWidth(text, metrics, pitch), metrics.horizontalAdvance(text));
    const QFontMetrics proportional(QApplication::font());
    QCOMPARE(FactDelegate::textWidth(text, proportional, 0), proportional.horizontalAdvance(text));
}

void Test_overview::sampleSuitsTheFont_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QString>("sample");

    // WenQuanYi's own mappings: all of Basic Latin beside twice as many Han characters.
    QTest::newRow("WenQuanYi: Basic Latin beside more Han")
        << testData(QStringLiteral("spot-3.6.2/wqy-microhei-cmap5-C4-excerpt.txt")) << kPangram;
    QTest::newRow("Basic Latin and Latin-1") << mappingDump(range(0x20, 0x7e) + range(0xa0, 0xff)) << kPangram;
    QTest::newRow("Han and digits only: its own script")
        << mappingDump(range(0x20, 0x39) + QVector<char32_t>{0x4e00, 0x4e01, 0x4e03, 0x4e07}) << QStringLiteral("一丁七万");
    QTest::newRow("Cyrillic with the pangram's punctuation")
        << mappingDump(range(0x20, 0x40) + range(0x410, 0x415)) << QStringLiteral("АБВГДЕ");
    QTest::newRow("capitals only: its own Latin letters")
        << mappingDump(range(0x20, 0x5a)) << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    QTest::newRow("nothing mapped") << QString() << QString();
}

void Test_overview::sampleSuitsTheFont()
{
    QFETCH(QString, dump);
    const CharMap map(CharMap::parseMappings(dump.toUtf8()));
    QTEST(OverviewFacts::suggestedSample(map), "sample");
}

void Test_overview::namesOncePerLanguage_data()
{
    QTest::addColumn<QString>("dump");
    QTest::addColumn<QStringList>("names"); // every name fact, "caption=value", in order

    // WenQuanYi keeps each name for the Macintosh and for Windows, and its Chinese names for
    // five regions, two wordings; its Chinese "Version" says what the English says.
    QTest::newRow("WenQuanYi Micro Hei, member 1")
        << testData(QStringLiteral("spot-3.6.2/wqy-microhei-0-name3.txt"))
        << QStringList{"Family=WenQuanYi Micro Hei", "Subfamily=Regular", "Full name=WenQuanYi Micro Hei",
                       "PostScript name=WenQuanYiMicroHei", "Version=Version 0.2.0-beta",
                       "Unique ID=WenQuanYi - Micro Hei", "Manufacturer=Ascender Corporation",
                       "Copyright=Digitized data copyright \u00a9 2007, Google Corporation.\nCopyright \u00a9 2008-2009 "
                       "WenQuanYi Board of Trustees (http://wenq.org/) and Qianqian Fang",
                       "Trademark=Droid is a trademark of Google and may be registered in certain jurisdictions.",
                       "Licence=Licensed under the Apache License, Version 2.0",
                       "Licence URL=http://www.apache.org/licenses/LICENSE-2.0",
                       "Description=WenQuanYi Micro Hei is a humanist sans serif typeface designed for user interfaces "
                       "and electronic communication.",
                       "Family (繁體中文)=文泉驛微米黑", "Full name (繁體中文)=文泉驛微米黑",
                       "Family (简体中文)=文泉驿微米黑", "Full name (简体中文)=文泉驿微米黑"};
    // A Japanese name on both platforms shows once, the Windows one; a British wording that
    // differs from the American one shows with its region.
    QTest::newRow("Macintosh and Windows, two Englishes")
        << QStringLiteral("### [name] \n"
                          "--- record[index]={platformId,scriptId,languageId,nameId,length,offset} = <name value>\n"
                          "[ 0]={ 1, 0,   0,   1,   4,0000} [0000]=<Sora>\n"
                          "[ 1]={ 1, 1,   b,   1,   4,0004} [0004]=<\\83\\5c\\83\\89>\n"
                          "[ 2]={ 3, 1, 409,   1,   8,0008} [0008]=<Sora>\n"
                          "[ 3]={ 3, 1, 409,  13,  14,0010} [0010]=<Licensed>\n"
                          "[ 4]={ 3, 1, 411,   1,   4,001e} [001e]=<\\30bd\\30e9>\n"
                          "[ 5]={ 3, 1, 809,   1,   8,0022} [0022]=<Sora>\n"
                          "[ 6]={ 3, 1, 809,  13,  14,002a} [002a]=<Licenced>\n")
        << QStringList{"Family=Sora", "Licence=Licensed", "Family (日本語)=ソラ",
                       "Licence (British English, United Kingdom)=Licenced"};
}

void Test_overview::namesOncePerLanguage()
{
    QFETCH(QString, dump);
    OverviewFacts::Outputs outputs;
    outputs.insert(OverviewSources::Name, dump);
    QStringList shown;
    for (const OverviewFacts::Fact &fact : OverviewFacts::facts(OverviewFacts::Names, outputs))
        shown << fact.caption + QLatin1Char('=') + fact.value;
    QTEST(shown, "names");
}

void Test_overview::featuresWithTheirOwnNames()
{
    // Inter's recorded dumps: its stylistic sets and character variants name themselves.
    OverviewFacts::Outputs outputs;
    outputs.insert(OverviewSources::Gsub, testData(QStringLiteral("spot-3.6.2/Inter-GSUB5.txt")));
    outputs.insert(OverviewSources::GsubNames, testData(QStringLiteral("spot-3.6.2/Inter-GSUB2-start.txt")));
    auto shown = [&outputs] {
        QStringList list;
        for (const OverviewFacts::Fact &fact : OverviewFacts::layoutFacts(outputs))
            list << fact.caption + QLatin1Char('=') + fact.value;
        return list;
    };
    // Until the name table is in, the registered names alone.
    QVERIFY(shown().contains(QStringLiteral("ss01=Stylistic Set 1")));
    outputs.insert(OverviewSources::Name, testData(QStringLiteral("spot-3.6.2/Inter-name3.txt")));
    const QStringList facts = shown();
    for (const char *expected : {"ss01=Stylistic Set 1 (Open digits)", "ss02=Stylistic Set 2 (Disambiguation)",
                                 "cv01=Character Variant 1 (Alternate one)",
                                 "cv11=Character Variant 11 (Single-storey a)", "case=Case-sensitive Forms",
                                 "aalt=Access All Alternates"})
        QVERIFY2(facts.contains(QString::fromUtf8(expected)), expected);
}

void Test_overview::realFonts_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("member");
    QTest::addColumn<QStringList>("facts"); // "caption=value" in any section

    QTest::newRow("DejaVu Sans") << dejaVuSans() << -1
                                 << QStringList{"Version=Version 2.37", "Glyphs=6253", "Outline format=TrueType",
                                                "Licence URL=http://dejavu.sourceforge.net/wiki/index.php/License",
                                                "Characters mapped=5,918", "Basic Latin=95 / 128",
                                                "Turkish=all 12 letters", "Vietnamese=all 134 letters"};
    QTest::newRow("Cantarell") << cantarell() << -1
                               << QStringList{"Version=Version 0.303", "Outline format=CFF", "TRK=Turkish",
                                              "Licence URL=http://scripts.sil.org/OFL", "Small capitals=No"};
    QTest::newRow("WenQuanYi Micro Hei, a member") << wqyMicroHei() << 0
                                                   << QStringList{"Outline format=TrueType", "Collection member=1 of 2",
                                                                  "Embedding (fsType)=Editable (0008)",
                                                                  "Han=21,247", "CJK Unified Ideographs=20,932 / 20,992"};
    QTest::newRow("Noto Sans CJK, a member") << notoSansCjk() << 0
                                             << QStringList{"Outline format=CFF", "Glyphs=65535", "JAN=Japanese",
                                                            "Family=Noto Sans CJK JP", "Characters mapped=44,810",
                                                            "Turkish=missing ĞğİıŞş"};
    QTest::newRow("Inter, with named stylistic sets") << inter() << -1
                                                      << QStringList{"Outline format=CFF",
                                                                     "ss01=Stylistic Set 1 (Open digits)",
                                                                     "cv01=Character Variant 1 (Alternate one)"};
}

void Test_overview::realFonts()
{
    RealTools real;
    if (!real.found)
        QSKIP("The AFDKO tools are not installed.");
    QFETCH(QString, font);
    QFETCH(int, member);
    QFETCH(QStringList, facts);
    if (!QFileInfo::exists(font))
        QSKIP("The Debian font is not installed.");
    Window1 *window = m_app->createNewWindow(font);
    QVERIFY(waitForRuns()); // a collection's members are listed first
    if (member >= 0) {
        QVERIFY(window->popupTop() > 0);
        window->memberPopup()->setCurrentIndex(member);
    }
    window->handleMenu(QStringLiteral("ReportOverview"));
    QTRY_COMPARE(shownWindows<OverviewWindow>().size(), 1);
    OverviewWindow *w = shownWindows<OverviewWindow>().first();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 60000);
    // Every section unfolded, as one reads them all.
    for (int section = 0; section < OverviewFacts::SectionCount; ++section)
        w->sectionItem(OverviewFacts::Section(section))->setExpanded(true);
    QStringList shown;
    for (QTreeWidgetItemIterator it(w->factsView()); *it; ++it)
        shown << (*it)->text(0) + QLatin1Char('=') + (*it)->text(1);
    for (const QString &expected : facts)
        QVERIFY2(shown.contains(expected), qPrintable(expected));
    // Every one of these fonts maps Basic Latin, the CJK ones too: each starts with the pangram.
    QCOMPARE(w->preview()->sample(), kPangram);
}

void Test_overview::japanese()
{
    QTranslator japanese;
    QVERIFY(Texts::loadTranslation(japanese, QLocale(QLocale::Japanese, QLocale::Japan)));
    QCoreApplication::installTranslator(&japanese);
    // Every text of the Overview has its Japanese form, with the same placeholders.
    for (const auto &[key, english] : OverviewText::all()) {
        const QString translated = Texts::lookup(key, english);
        QVERIFY2(translated != QLatin1String(english), key);
        for (const char *mark : {"%1", "%2", "%3"})
            QCOMPARE(translated.contains(QLatin1String(mark)), QString::fromUtf8(english).contains(QLatin1String(mark)));
    }
    QCOMPARE(LocalizedMenu::kOverview(), QStringLiteral("概要…"));
    QCOMPARE(OverviewWindow::titleFor({QStringLiteral("/f/A.otf"), QStringLiteral("A"), false, {}}), QStringLiteral("[概要] A"));
    QCoreApplication::removeTranslator(&japanese);
}

namespace {
// How many of `image`'s pixels are light and how many dim.
QPair<int, int> lightAndDim(const QImage &image)
{
    int light = 0, dim = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            (qGray(image.pixel(x, y)) > 180 ? light : dim)++;
    return {light, dim};
}

// Light ink on a dark ground: some light pixels among more dim ones; and the other way round.
bool lightOnDark(const QImage &image)
{
    const auto [light, dim] = lightAndDim(image);
    return light > 30 && dim > light;
}

bool darkOnLight(const QImage &image)
{
    const auto [light, dim] = lightAndDim(image);
    return dim > 30 && light > dim;
}
} // namespace

void Test_overview::darkPalette()
{
    // Under a dark desktop palette the sample and the facts are drawn in light ink on the
    // dark ground, not in black lost on it (nor on a white fill of their own).
    FakeTools &tools = m_app.tools();
    writeTools(tools);
    const QPalette before = QApplication::palette();
    QPalette dark(QColor(0x38, 0x38, 0x38), QColor(0x30, 0x30, 0x30));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, QColor(0xe8, 0xe8, 0xe8));
    dark.setColor(QPalette::Base, QColor(0x20, 0x20, 0x20));
    QApplication::setPalette(dark);
    OverviewWindow *w = openOn(dejaVuSans()); // the fakes answer; the preview draws the real file
    QVERIFY(w);
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);
    QTRY_VERIFY(w->preview()->isLoaded());
    QLabel *line = w->preview()->line(2);
    QVERIFY(!line->text().isEmpty());
    const auto [sampleLight, sampleDim] = lightAndDim(line->grab().toImage());
    QTreeWidgetItem *family = fact(w, OverviewFacts::Names, QStringLiteral("Family"));
    QVERIFY(family);
    const QImage row = w->factsView()->viewport()->grab(w->factsView()->visualItemRect(family)).toImage();
    const auto [factLight, factDim] = lightAndDim(row);
    QVERIFY2(sampleLight > 30 && sampleDim > sampleLight, qPrintable(QStringLiteral("%1 light, %2 dim").arg(sampleLight).arg(sampleDim)));
    QVERIFY2(factLight > 30 && factDim > factLight, qPrintable(QStringLiteral("%1 light, %2 dim").arg(factLight).arg(factDim)));
    // Back to the light palette while the window is open: the waterfall follows, the largest
    // size (drawn only once it shows) too, as soon as the engine has drawn them again.
    QApplication::setPalette(before);
    for (int index : {2, 5}) {
        // A band through the middle of the glyphs: the line's own drawing, not the ground
        // around it.
        SampleLine *sample = w->preview()->line(index);
        QTRY_VERIFY(darkOnLight(sample->grab(QRect(0, sample->height() / 2 - 3, 150, 6)).toImage()));
    }
}

void Test_overview::sampleLineFollowsItsPalette()
{
    // A line drawn once for its palette is drawn again for another (the desktop turning dark
    // while the window is open), at a size drawn at once and at one drawn when first shown.
    OverviewPreview preview;
    preview.suggestSample(QStringLiteral("Hamburgefonstiv"));
    preview.resize(600, 560);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QVERIFY(loadFace(preview, dejaVuSans()));
    QPalette dark(QColor(0x38, 0x38, 0x38), QColor(0x30, 0x30, 0x30));
    dark.setColor(QPalette::WindowText, QColor(0xe8, 0xe8, 0xe8));
    for (int index : {2, 5}) {
        SampleLine *line = preview.line(index);
        QCOMPARE(line->text(), QStringLiteral("Hamburgefonstiv"));
        // A band through the middle of the glyphs, where the line's own drawing lies.
        const QRect band(0, line->height() / 2 - 3, 150, 6);
        QTRY_VERIFY2(darkOnLight(line->grab(band).toImage()), qPrintable(QStringLiteral("%1 px light").arg(line->pixelSize())));
        QVERIFY(line->isDrawnForNow());
        line->setPalette(dark);
        QVERIFY(!line->isDrawnForNow());
        QTRY_VERIFY2(lightOnDark(line->grab(band).toImage()), qPrintable(QStringLiteral("%1 px dark").arg(line->pixelSize())));
    }
}

void Test_overview::waterfallDrawnOnceAsItOpens()
{
    // The lines are drawn as wide as the window they open in: none has to ask again once the
    // window shows (the sizes drawn as outlines ask when they first show, below the fold).
    writeTools(m_app.tools());
    OverviewWindow *w = openOn(dejaVuSans()); // the fakes answer; the preview draws the real file
    QVERIFY(w);
    QList<QSharedPointer<QSignalSpy>> asked;
    for (int index = 0; index < 5; ++index)
        asked << QSharedPointer<QSignalSpy>::create(w->preview()->line(index), &SampleLine::drawingWanted);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QTRY_VERIFY_WITH_TIMEOUT(!w->isRunning(), 10000);
    QTest::qWait(20); // a paint after the last drawing
    for (int index = 0; index < 5; ++index) {
        QVERIFY(w->preview()->line(index)->isDrawnForNow());
        QCOMPARE(asked.at(index)->count(), 0);
    }
}

void Test_overview::smallWindowKeepsTheFacts()
{
    // A small window, or one at twice the pixels on a laptop's screen, still gives the facts
    // more room than the waterfall.
    FakeTools &tools = m_app.tools();
    writeTools(tools);
    OverviewWindow *w = openOn(fakeFont(m_fonts, QStringLiteral("Sample.ttf")));
    QVERIFY(w);
    for (const QSize &size : {QSize(700, 700), QSize(460, 340)}) {
        w->resize(size);
        QTest::qWait(0);
        const int preview = w->preview()->parentWidget()->parentWidget()->height(); // its scroll area
        const int facts = w->factsView()->height();
        QVERIFY2(facts > preview, qPrintable(QStringLiteral("%1: facts %2, preview %3").arg(w->height()).arg(facts).arg(preview)));
    }
}

QTEST_MAIN(Test_overview)
#include "tst_overview.moc"
