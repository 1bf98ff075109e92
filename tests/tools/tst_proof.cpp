/*
 * Checks the proof feature from end to end: the table of proof rows, the shell commands and
 * save-panel names built from a font target, the rule that turns a .ps path into a .pdf path, and
 * AFDKO::SaveFile, which asks for a file, runs the tool into it and may convert the result with
 * ps2pdf. Most tests use fake spot, tx and ps2pdf scripts, supplied through FakeTools or through a
 * folder put first on PATH. These scripts log their arguments, so the exact command lines and
 * output can be checked. RecordingDialogs supplies the save-panel answers and collects the alerts.
 * The real* tests run the installed tools on installed fonts and skip when either is missing.
 */
#include "support/testsupport.h"
#include "tools/afdko.h"
#include "tools/proof.h"
#include "tools/shell.h"

#include <QtTest>

#include <unistd.h>

// The proof buttons' command lines and file names, the PDF name beside a PostScript proof, and
// saving: what runs, where the output lands, when ps2pdf converts it and what is alerted.
class Test_proof : public QObject
{
    Q_OBJECT
private slots:
    void commandAndName_data();
    void commandAndName();
    void pdfPathFor_data();
    void pdfPathFor();
    void saveFile_data();
    void saveFile();
    void goodFilesSurvive_data();
    void goodFilesSurvive();
    void neverOverTheFont_data();
    void neverOverTheFont();
    void longNameLeavesRoomForThePdf();
    void realVorgProofToPdf();
    void realGsubProofIsValidPostScript_data();
    void realGsubProofIsValidPostScript();
    void realAllGlyphsPdf();
};

namespace {
// The path holds a space and an apostrophe, so every command built from it must survive shell
// quoting.
const QString fontPath = QStringLiteral("/fonts/My Fonts/it's Regular.otf");
// This is the POSIX single-quoted form of fontPath: the whole path sits inside quotes, and each
// apostrophe is closed, escaped and reopened as '\''.
const QString quotedFont = QStringLiteral("'/fonts/My Fonts/it'\\''s Regular.otf'");

// A font on its own: the third field is false and there is no member, so the commands carry no
// member option.
FontTarget plainTarget(const QString &path = fontPath)
{
    return FontTarget{path, QStringLiteral("it's Regular"), false, {}};
}

// A member of a font collection. Per commandAndName_data, its first field appears in spot's -o
// option, its display name in the suggested name, and its number in tx's -i option.
FontTarget memberTarget(const QString &path = fontPath)
{
    return FontTarget{path, QStringLiteral("NotoSansCJK-Regular"), true,
                      AFDKO::Member{QStringLiteral("0x1a4"), QStringLiteral("Noto Sans CJK KR"), 1}};
}

// Finds a row by exact caption. qFatal ends the whole test run when no row matches, so a renamed
// caption fails loudly instead of silently testing the wrong row.
const ProofRow &proofRow(const char *caption)
{
    for (const ProofRow &row : Proof::rows()) {
        if (qstrcmp(row.caption, caption) == 0)
            return row;
    }
    qFatal("no proof row %s", caption);
}

// Puts a folder first on PATH for one test, so `ps2pdf` is ours.
struct PathFirst {
    explicit PathFirst(const QString &folder) : saved(qgetenv("PATH"))
    {
        // Prepends the folder with a colon separator, so a lookup of ps2pdf by name finds the
        // folder's script first. For example, /tmp/x plus /usr/bin gives /tmp/x:/usr/bin.
        qputenv("PATH", QFile::encodeName(folder) + ':' + saved);
    }
    ~PathFirst() { qputenv("PATH", saved); }
    QByteArray saved;
};

// Returns an empty string both for an empty file and for one that cannot be opened. Comparing the
// result with an empty value therefore also passes when the file is absent.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

void Test_proof::commandAndName_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("member");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("convertible");

    const QString p = quotedFont;
    // Member rows add spot's -o option or tx's -i option before the font. The PostScript tables
    // are convertible; All Glyphs, which is already a PDF, is not.
    QTest::newRow("GSUB") << "GSUB" << false << "spot -t GSUB=8 " + p << "[GSUB] it's Regular.ps" << true;
    QTest::newRow("GSUB member") << "GSUB" << true << "spot -o'0x1a4' -t GSUB=8 " + p
                                 << "[GSUB] Noto Sans CJK KR.ps" << true;
    QTest::newRow("GPOS") << "GPOS" << false << "spot -t GPOS=8 " + p << "[GPOS] it's Regular.ps" << true;
    QTest::newRow("GPOS member") << "GPOS" << true << "spot -o'0x1a4' -t GPOS=8 " + p
                                 << "[GPOS] Noto Sans CJK KR.ps" << true;
    QTest::newRow("VORG") << "VORG" << false << "spot -t VORG=8 " + p << "[VORG] it's Regular.ps" << true;
    QTest::newRow("VORG member") << "VORG" << true << "spot -o'0x1a4' -t VORG=8 " + p
                                 << "[VORG] Noto Sans CJK KR.ps" << true;
    QTest::newRow("All Glyphs") << "All Glyphs" << false << "tx -pdf -1 " + p
                                << "[All Glyphs] it's Regular.pdf" << false;
    QTest::newRow("All Glyphs member") << "All Glyphs" << true << "tx -pdf -1 -i '1' " + p
                                       << "[All Glyphs] Noto Sans CJK KR.pdf" << false;
}

void Test_proof::commandAndName()
{
    QFETCH(QString, caption);
    QFETCH(bool, member);
    QFETCH(QString, command);
    QFETCH(QString, name);
    QFETCH(bool, convertible);

    // Pins the table size, so a row added without a matching test here is noticed.
    QCOMPARE(Proof::rows().size(), 4);
    const ProofRow &row = proofRow(caption.toLatin1().constData());
    const FontTarget target = member ? memberTarget() : plainTarget();
    QCOMPARE(Proof::command(row, target), command);
    QCOMPARE(Proof::suggestedName(row, target), name);
    QCOMPARE(row.convertible, convertible);
}

void Test_proof::pdfPathFor_data()
{
    QTest::addColumn<QString>("ps");
    QTest::addColumn<QString>("pdf");

    QTest::newRow(".ps") << "/t/[GSUB] Font.ps" << "/t/[GSUB] Font.pdf";
    // Only the final .ps is replaced; an earlier .ps in the file name or in a folder name stays as
    // it is.
    QTest::newRow(".ps.ps") << "/t/a.ps.ps" << "/t/a.ps.pdf";
    QTest::newRow(".ps in the folder") << "/t/x.ps/a.ps" << "/t/x.ps/a.pdf";
    QTest::newRow("only .ps") << "/t/.ps" << "/t/.pdf";
    // The suffix match is exact and case sensitive. Anything other than a trailing lowercase .ps
    // yields an empty path, which means no conversion.
    QTest::newRow(".PS") << "/t/a.PS" << "";
    QTest::newRow(".eps") << "/t/a.eps" << "";
    QTest::newRow(".pdf") << "/t/a.pdf" << "";
    QTest::newRow("no suffix") << "/t/a" << "";
    QTest::newRow(".ps not at the end") << "/t/a.ps.txt" << "";
    QTest::newRow("empty") << "" << "";
}

void Test_proof::pdfPathFor()
{
    QFETCH(QString, ps);
    QFETCH(QString, pdf);
    RecordingDialogs dialogs;

    const QString result = AFDKO::pdfPathFor(ps);
    QCOMPARE(result, pdf);
    // A non-empty result must differ from its input, so the converter can never write over the
    // PostScript it is reading.
    if (!ps.isEmpty())
        QVERIFY(result != ps);
    // The naming rule must never raise a dialog of any kind.
    QVERIFY(dialogs.alerts.isEmpty());
    QVERIFY(dialogs.messages.isEmpty());
}

void Test_proof::saveFile_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("answer");   // file name chosen in the save panel; empty: cancel
    QTest::addColumn<bool>("toPdf");
    QTest::addColumn<int>("toolStatus");
    QTest::addColumn<int>("converterStatus");
    QTest::addColumn<QString>("oldPdf");   // a PDF already there under this name, read-only
    QTest::addColumn<QString>("newPdf");   // the PDF made by the converter; empty: none
    QTest::addColumn<QStringList>("alerts");

    const QStringList none;
    // An empty answer stands for pressing Cancel; nothing runs and no file appears.
    QTest::newRow("cancel") << "GSUB" << "" << true << 0 << 0 << "" << "" << none;
    QTest::newRow("PostScript kept") << "GSUB" << "p.ps" << false << 0 << 0 << "" << "" << none;
    QTest::newRow("converted") << "GPOS" << "p.ps" << true << 0 << 0 << "" << "p.pdf" << none;
    QTest::newRow("odd name converted") << "VORG" << "it's $(a) proof.ps" << true << 0 << 0 << ""
                                        << "it's $(a) proof.pdf" << none;
    // The old PDF is read-only, yet this row expects the converter's output to take its place.
    QTest::newRow("old PDF replaced") << "GSUB" << "p.ps" << true << 0 << 0 << "p.pdf" << "p.pdf" << none;
    QTest::newRow("other PDF left alone") << "GSUB" << "p.ps" << true << 0 << 0 << "q.pdf" << "p.pdf" << none;
    QTest::newRow("not .ps") << "GSUB" << "p.txt" << true << 0 << 0 << "" << "" << none;
    QTest::newRow(".PS") << "GSUB" << "p.PS" << true << 0 << 0 << "" << "" << none;
    QTest::newRow("All Glyphs never converts") << "All Glyphs" << "p.ps" << false << 0 << 0 << "" << ""
                                               << none;
    // Each failure gets its own alert. The tool's nonzero status does not stop the conversion, and
    // the row still expects p.pdf to hold the converter's output.
    QTest::newRow("tool and converter fail")
        << "GSUB" << "p.ps" << true << 3 << 5 << "" << "p.pdf"
        << QStringList{QStringLiteral("Error|Error Code: 3\nThe tool could not make the proof.|OK"),
                       QStringLiteral("Error|Error Code: 5\nThe conversion to PDF failed.|OK")};
    QTest::newRow("tool fails, no conversion asked")
        << "GSUB" << "p.ps" << false << 3 << 0 << "" << ""
        << QStringList{QStringLiteral("Error|Error Code: 3\nThe tool could not make the proof.|OK")};
}

void Test_proof::saveFile()
{
    QFETCH(QString, caption);
    QFETCH(QString, answer);
    QFETCH(bool, toPdf);
    QFETCH(int, toolStatus);
    QFETCH(int, converterStatus);
    QFETCH(QString, oldPdf);
    QFETCH(QString, newPdf);
    QFETCH(QStringList, alerts);

    RecordingDialogs dialogs;
    FakeTools tools;
    const QString log = tools.file(QStringLiteral("runs.log"));
    // The fake tool logs "name|args" to the log, prints "name args" as the proof's content, and
    // exits with the row's status. Here %1 is the tool name, %2 the quoted log path and %3 the
    // status.
    const QString fake = QStringLiteral("echo \"%1|$*\" >> %2\necho \"%1 $*\"\nexit %3");
    tools.write(QStringLiteral("spot"), fake.arg(QStringLiteral("spot"), Shell::quote(log)).arg(toolStatus));
    tools.write(QStringLiteral("tx"), fake.arg(QStringLiteral("tx"), Shell::quote(log)).arg(toolStatus));
    // AFDKO::Get must report the fake tools as found before anything is saved.
    QVERIFY(AFDKO::Get());
    QTemporaryDir bin;
    {
        QFile script(bin.filePath(QStringLiteral("ps2pdf")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The fake ps2pdf logs its arguments, then prints "PDF of " followed by the contents of
        // its first argument. The resulting PDF therefore shows which file was read and proves
        // that the converter's stdout became the PDF.
        script.write(QStringLiteral("#!/bin/sh\necho \"ps2pdf|$*\" >> %1\nprintf 'PDF of '\ncat \"$1\"\nexit %2\n")
                         .arg(Shell::quote(log))
                         .arg(converterStatus)
                         .toUtf8());
        script.close();
        // Owner execute permission lets the script run by name from PATH.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Stays in scope to the end of the test, so SaveFile's conversion runs this ps2pdf.
    PathFirst path(bin.path());

    QTemporaryDir out;
    // The answer is made absolute inside the scratch folder; for the cancel row it stays empty.
    const QString chosen = answer.isEmpty() ? QString() : out.filePath(answer);
    dialogs.answers = QStringList{chosen};
    if (!oldPdf.isEmpty()) {
        QFile old(out.filePath(oldPdf));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old PDF");
        old.close();
        // Made read-only after writing, so the row checks replacement of a file that cannot be
        // opened for writing.
        old.setPermissions(QFile::ReadOwner);
    }

    const ProofRow &row = proofRow(caption.toLatin1().constData());
    // The font only gives the command a path inside the scratch folder; the fakes never read it,
    // so it is never created.
    const FontTarget target = plainTarget(out.filePath(QStringLiteral("font.otf")));
    const QString font = out.filePath(QStringLiteral("font.otf"));
    AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target), toPdf);

    // Exactly one save panel must be shown, and it must offer the row's suggested name.
    QCOMPARE(dialogs.suggestedNames, QStringList{Proof::suggestedName(row, target)});
    QCOMPARE(dialogs.alerts, alerts);

    QStringList expectedRuns;
    QStringList expectedFiles = oldPdf.isEmpty() ? QStringList() : QStringList{oldPdf};
    if (!answer.isEmpty()) {
        // $* in the fake joins the arguments with spaces, so the logged line is the row's
        // arguments followed by the unquoted font path.
        const QString args = QString::fromLatin1(row.arguments) + font;
        expectedRuns << QString::fromLatin1(row.tool) + QLatin1Char('|') + args;
        expectedFiles << answer;
        // The tool's output, all of it, is the chosen file.
        QCOMPARE(readAll(chosen), QString::fromLatin1(row.tool) + QLatin1Char(' ') + args + QLatin1Char('\n'));
    }
    if (!newPdf.isEmpty()) {
        // ps2pdf receives the .ps path and "-" as its output, so its standard output is what lands
        // in the PDF.
        expectedRuns << QStringLiteral("ps2pdf|") + chosen + QStringLiteral(" -");
        expectedFiles << newPdf;
        QCOMPARE(readAll(out.filePath(newPdf)), QStringLiteral("PDF of ") + readAll(chosen));
    }
    QString runs = readAll(log);
    // Drops the final newline so split yields no empty trailing entry; an empty log means nothing
    // ran.
    runs.chop(1);
    QCOMPARE(runs.isEmpty() ? QStringList() : runs.split(QLatin1Char('\n')), expectedRuns);
    // When the old PDF has a different name from the new one, its content must be untouched.
    if (!oldPdf.isEmpty() && oldPdf != newPdf)
        QCOMPARE(readAll(out.filePath(oldPdf)), QStringLiteral("old PDF"));

    // The replaced-PDF row lists p.pdf twice. Removing duplicates and sorting lets the list match
    // a directory listing, which must hold no leftover files.
    expectedFiles.removeDuplicates();
    expectedFiles.sort();
    QStringList present = QDir(out.path()).entryList(QDir::Files | QDir::Hidden);
    present.sort();
    QCOMPARE(present, expectedFiles);
}

void Test_proof::goodFilesSurvive_data()
{
    QTest::addColumn<QString>("tool");   // the fake spot's body
    // "font…": the font itself, by its own path or another; "readonly"; "full": a tiny disk
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("alert");  // how the alert starts

    // Four spellings of a path that reaches the font all get the same refusal.
    QTest::newRow("the font itself") << "echo proof" << "font"
                                     << "Error|A proof cannot be saved over the font it shows.|OK";
    QTest::newRow("a link to the font") << "echo proof" << "font by a link"
                                        << "Error|A proof cannot be saved over the font it shows.|OK";
    QTest::newRow("the font through ..") << "echo proof" << "font through .."
                                         << "Error|A proof cannot be saved over the font it shows.|OK";
    QTest::newRow("the font in a linked folder") << "echo proof" << "font in a linked folder"
                                                 << "Error|A proof cannot be saved over the font it shows.|OK";
    QTest::newRow("tool fails") << "echo partial; exit 3" << "" << "Error|Error Code: 3\n";
    QTest::newRow("read-only folder") << "echo proof" << "readonly" << "Error|";
    QTest::newRow("over a folder") << "echo proof" << "folder" << "Error|";
    // 300000 bytes cannot fit on the 64k tmpfs mounted for this row, so the write fails partway.
    QTest::newRow("full disk") << "head -c 300000 /dev/zero" << "full" << "Error|";
}

// A proof that cannot be written whole leaves what stood under the chosen name as it was.
void Test_proof::goodFilesSurvive()
{
    QFETCH(QString, tool);
    QFETCH(QString, where);
    QFETCH(QString, alert);
    RecordingDialogs dialogs;
    FakeTools tools;
    tools.write(QStringLiteral("spot"), tool);
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    QVERIFY(AFDKO::Get());
    QTemporaryDir out;
    QString folder = out.path();
    if (where == QLatin1String("full")) {
        // Mounting needs root; without it, the full-disk row is skipped.
        if (geteuid() != 0)
            QSKIP("mounting a small disk needs root");
        QVERIFY(QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=64k", "tmpfs", folder}) == 0);
    }
    // Unmounts on every exit, including a failed check, so the temporary folder can be removed.
    auto unmount = qScopeGuard([&] {
        if (where == QLatin1String("full"))
            QProcess::execute(QStringLiteral("umount"), {folder});
    });
    const QString font = out.filePath(QStringLiteral("font.otf"));
    QString ps = out.filePath(QStringLiteral("proof.ps"));
    if (where == QLatin1String("font"))
        ps = font;
    else if (where == QLatin1String("font by a link"))
        QVERIFY(QFile::link(font, ps));
    else if (where == QLatin1String("font through .."))
        ps = out.filePath(QStringLiteral("sub/../font.otf"));
    else if (where == QLatin1String("font in a linked folder"))
        ps = out.filePath(QStringLiteral("alias/font.otf"));
    // Made in every row: the sub/.. and alias/ paths used above need both to exist when the loop
    // below writes through them.
    QVERIFY(QDir(folder).mkdir(QStringLiteral("sub")));
    QVERIFY(QFile::link(folder, out.filePath(QStringLiteral("alias"))));
    if (where == QLatin1String("folder"))
        QVERIFY(QDir(folder).mkpath(QStringLiteral("proof.ps/inside")));
    // Seeds the font and the target with known bytes; when ps reaches the font, this rewrites that
    // same file. A target that is a folder is skipped.
    for (const QString &path : {font, ps}) {
        if (QFileInfo(path).isDir())
            continue;
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        QVERIFY(old.write("good old file") > 0);
    }
    if (where == QLatin1String("readonly"))
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // Root ignores permission bits, so the read-only row cannot fail for root and is skipped.
    if (where == QLatin1String("readonly") && QFileInfo(folder).isWritable() && geteuid() == 0)
        QSKIP("root writes into read-only folders");
    dialogs.answers = QStringList{ps};
    const ProofRow &row = proofRow("GSUB");
    const FontTarget target = plainTarget(font);

    const QStringList written = AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target),
                                                false, font);
    // Write permission is restored before the checks, so QTemporaryDir can remove the folder even
    // when a check fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A failed save must report no written paths and exactly one alert.
    QVERIFY(written.isEmpty());
    QCOMPARE(dialogs.alerts.size(), 1);
    QVERIFY2(dialogs.alerts.first().startsWith(alert), qPrintable(dialogs.alerts.first()));
    QCOMPARE(readAll(font), QStringLiteral("good old file"));
    // Font rows must leave only font.otf, plus the symbolic link when the proof was named through
    // one. The other rows must keep proof.ps with its old content.
    QStringList expected{QStringLiteral("font.otf")};
    if (where == QLatin1String("folder")) {
        QVERIFY(QFileInfo::exists(out.filePath(QStringLiteral("proof.ps/inside"))));
    } else if (where == QLatin1String("font by a link")) {
        QVERIFY(QFileInfo(ps).isSymLink());
        expected << QStringLiteral("proof.ps");
    } else if (!where.startsWith(QLatin1String("font"))) {
        QCOMPARE(readAll(ps), QStringLiteral("good old file"));
        expected << QStringLiteral("proof.ps");
    }
    // Hidden and system entries are included, so a stray temporary file left by a failed save is
    // noticed.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
}

void Test_proof::neverOverTheFont_data()
{
    QTest::addColumn<QString>("ps");  // how the chosen .ps names the font: "link", "hard", "path"
    QTest::addColumn<QString>("pdf"); // the same for the .pdf beside it
    QTest::newRow(".ps is a symbolic link to the font") << "link" << "";
    QTest::newRow(".ps is a hard link to the font") << "hard" << "";
    QTest::newRow(".ps names the font through ..") << "path" << "";
    QTest::newRow(".pdf is a symbolic link to the font") << "" << "link";
    QTest::newRow(".pdf is a hard link to the font") << "" << "hard";
}

// However the chosen names reach the font, neither the proof nor its PDF is written over it,
// and nothing else is written either.
void Test_proof::neverOverTheFont()
{
    QFETCH(QString, ps);
    QFETCH(QString, pdf);
    RecordingDialogs dialogs;
    FakeTools tools;
    tools.write(QStringLiteral("spot"), QStringLiteral("echo '%!PS'; echo showpage"));
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    tools.write(QStringLiteral("ps2pdf"), QStringLiteral("echo '%PDF-1.4'"));
    const PathFirst path(tools.path());
    QVERIFY(AFDKO::Get());
    QTemporaryDir out;
    QVERIFY(QDir(out.path()).mkpath(QStringLiteral("sub")));
    const QString font = out.filePath(QStringLiteral("font.otf"));
    QFile file(font);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the font's bytes") > 0);
    file.close();
    // Names the font a second way: a symbolic link, a hard link made with POSIX link(), or, for
    // any other value, the sub/.. path, which ignores the given name. An empty return marks a
    // failed link.
    const auto nameFont = [&](const QString &how, const QString &name) {
        const QString where = out.filePath(name);
        if (how == QLatin1String("link"))
            return QFile::link(font, where) ? where : QString();
        if (how == QLatin1String("hard"))
            return ::link(QFile::encodeName(font).constData(), QFile::encodeName(where).constData()) == 0 ? where
                                                                                                          : QString();
        return out.filePath(QStringLiteral("sub/../font.otf"));
    };
    const QString chosen = ps.isEmpty() ? out.filePath(QStringLiteral("proof.ps")) : nameFont(ps, QStringLiteral("proof.ps"));
    if (!pdf.isEmpty())
        QVERIFY(!nameFont(pdf, QStringLiteral("proof.pdf")).isEmpty());
    QVERIFY(!chosen.isEmpty());
    dialogs.answers = QStringList{chosen};
    const ProofRow &row = proofRow("GSUB");
    const FontTarget target = plainTarget(font);

    const QStringList written = AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target),
                                                true, font);

    QVERIFY(written.isEmpty());
    // The refusal must be the only alert. A hard link shares the font's inode, so catching that
    // case takes more than comparing path strings.
    QCOMPARE(dialogs.alerts, QStringList{QStringLiteral("Error|A proof cannot be saved over the font it shows.|OK")});
    QStringList expected{QStringLiteral("font.otf")};
    if (!pdf.isEmpty())
        expected << QStringLiteral("proof.pdf");
    // Links named proof.ps stay in the listing; the sub/.. path adds no file.
    if (ps == QLatin1String("link") || ps == QLatin1String("hard"))
        expected << QStringLiteral("proof.ps");
    QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden | QDir::System), expected);
    for (const QString &name : expected) // the font, and each name that reached it, as they were
        QCOMPARE(readAll(out.filePath(name)), QStringLiteral("the font's bytes"));
}

// A name the save panel suggests is cut to fit a file name, with room left for the ".pdf"
// the conversion writes beside it.
void Test_proof::longNameLeavesRoomForThePdf()
{
    RecordingDialogs dialogs;
    FakeTools tools;
    tools.write(QStringLiteral("spot"), QStringLiteral("echo '%!PS'; echo showpage"));
    tools.write(QStringLiteral("tx"), QStringLiteral("exit 0"));
    tools.write(QStringLiteral("ps2pdf"), QStringLiteral("echo '%PDF-1.4'"));
    const PathFirst path(tools.path());
    QVERIFY(AFDKO::Get());
    QTemporaryDir out;
    const ProofRow &row = proofRow("GSUB");
    // A 300-character name makes the suggested name far longer than 255 bytes.
    const FontTarget target{fontPath, QString(300, QLatin1Char('n')), false, {}};
    AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target), true, fontPath);
    QCOMPARE(dialogs.suggestedNames.size(), 1);
    const QString suggested = dialogs.suggestedNames.first();
    QVERIFY(suggested.endsWith(QLatin1String(".ps")));
    // With conversion asked, the .ps name is cut so that its .pdf sibling, one byte longer, is
    // exactly 255 bytes; the .ps name itself is therefore 254.
    QCOMPARE(AFDKO::pdfPathFor(suggested).toUtf8().size(), 255);
    // Saved under that name, the proof and its PDF are both written.
    dialogs.answers = QStringList{out.filePath(suggested)};
    const QStringList written = AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target),
                                                true, fontPath);
    // Both paths must come back in order: the proof first, then its PDF.
    QCOMPARE(written, QStringList({out.filePath(suggested), AFDKO::pdfPathFor(out.filePath(suggested))}));
    QVERIFY(dialogs.alerts.isEmpty());
    AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target), false, fontPath);
    QCOMPARE(dialogs.suggestedNames.last().toUtf8().size(), 255); // no PDF: the whole name
}

void Test_proof::realVorgProofToPdf()
{
    if (!QFileInfo::exists(notoSansCjk()))
        QSKIP("font package not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("ps2pdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("ps2pdf or pdfinfo not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    // Lists the collection's members; the first member's display name sets the expected file names
    // below.
    const AFDKO::Directory directory = AFDKO::MakeDictionaryTCC(notoSansCjk());
    QVERIFY(!directory.isEmpty());
    const FontTarget target{notoSansCjk(), QStringLiteral("NotoSansCJK-Regular"), true,
                            directory.members().first()};
    const ProofRow &row = proofRow("VORG");
    QTemporaryDir out;
    dialogs.answers = QStringList{out.filePath(Proof::suggestedName(row, target))};

    // Conversion follows the row's own flag, which is true for VORG.
    AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target), row.convertible);

    QVERIFY(dialogs.alerts.isEmpty());
    const QString pdf = out.filePath(QStringLiteral("[VORG] Noto Sans CJK JP.pdf"));
    QVERIFY(QFileInfo(pdf).size() > 0);
    // The kept PostScript must start with the %! header.
    QVERIFY(readAll(out.filePath(QStringLiteral("[VORG] Noto Sans CJK JP.ps"))).startsWith(QLatin1String("%!")));
    QProcess pdfinfo;
    pdfinfo.setProcessChannelMode(QProcess::MergedChannels);
    pdfinfo.start(QStringLiteral("pdfinfo"), {pdf});
    // -1 means no timeout. A nonzero exit shows pdfinfo's merged output as the failure message.
    QVERIFY(pdfinfo.waitForFinished(-1));
    QCOMPARE(pdfinfo.exitStatus(), QProcess::NormalExit);
    QVERIFY2(pdfinfo.exitCode() == 0, pdfinfo.readAll().constData());
}

void Test_proof::realGsubProofIsValidPostScript_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("title");
    QTest::newRow("DejaVu Sans") << dejaVuSans() << "DejaVuSans";
    QTest::newRow("Cantarell") << cantarell() << "Cantarell-Regular";
}

// spot writes warnings into these proofs; they must become comments, so that the PDF has
// every page, and every other byte must be the tool's.
void Test_proof::realGsubProofIsValidPostScript()
{
    QFETCH(QString, font);
    QFETCH(QString, title);
    if (!QFileInfo::exists(font))
        QSKIP("font package not installed");
    if (QStandardPaths::findExecutable(QStringLiteral("ps2pdf")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        QSKIP("ps2pdf or pdfinfo not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    const FontTarget target{font, title, false, {}};
    const ProofRow &row = proofRow("GSUB");
    QTemporaryDir out;
    const QString ps = out.filePath(QStringLiteral("proof.ps"));
    dialogs.answers = QStringList{ps};

    const QStringList written = AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target), true);

    QCOMPARE(dialogs.alerts, QStringList());
    QCOMPARE(written, (QStringList{ps, out.filePath(QStringLiteral("proof.pdf"))}));
    QProcess spot;
    spot.setProcessChannelMode(QProcess::SeparateChannels);
    // Runs spot directly with the same arguments to capture its raw output for comparison.
    spot.start(AFDKO::spotBin(), {QStringLiteral("-t"), QStringLiteral("GSUB=8"), font});
    QVERIFY(spot.waitForFinished(-1));
    const QByteArray raw = spot.readAllStandardOutput();
    QVERIFY(raw.contains("\n# [WARNING]")); // the fault this guards against is still there
    QFile file(ps);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    // No line of the saved proof may begin with '#'.
    QVERIFY(!saved.startsWith('#') && !saved.contains("\n#"));
    QByteArray restored = saved;
    // Undoing the '%' prefix on each such line must give back spot's exact bytes, showing that
    // nothing else was changed.
    restored.replace("\n%#", "\n#");
    QCOMPARE(restored, raw);

    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {out.filePath(QStringLiteral("proof.pdf"))});
    QVERIFY(pdfinfo.waitForFinished(-1));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    const QString pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1);
    // Each showpage yields one page, so the counts match only if ps2pdf read the whole proof.
    // Requiring more than one page keeps a single-page result from passing.
    QCOMPARE(pages.toInt(), int(saved.count("showpage")));
    QVERIFY(pages.toInt() > 1);
}

void Test_proof::realAllGlyphsPdf()
{
    if (!QFileInfo::exists(cantarell()))
        QSKIP("font package not installed");
    RecordingDialogs dialogs;
    RealTools tools;
    QVERIFY(tools.found);
    const FontTarget target{cantarell(), QStringLiteral("Cantarell-Regular"), false, {}};
    const ProofRow &row = proofRow("All Glyphs");
    QTemporaryDir out;
    const QString pdf = out.filePath(Proof::suggestedName(row, target));
    dialogs.answers = QStringList{pdf};

    // All Glyphs is not convertible, so tx's PDF is saved as it is.
    AFDKO::SaveFile(Proof::command(row, target), Proof::suggestedName(row, target), row.convertible);

    QVERIFY(dialogs.alerts.isEmpty());
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(4), QByteArray("%PDF"));
    // Only that one file may appear; no .ps or other file is left beside it.
    QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"[All Glyphs] Cantarell-Regular.pdf"});
}

// A QCoreApplication is enough, since dialogs are recorded rather than shown.
QTEST_GUILESS_MAIN(Test_proof)
#include "tst_proof.moc"
