#include "app/arguments.h"

#include <QCommandLineParser>

namespace {
const QString kName = QStringLiteral("fontlens");

// Options that QApplication reads and removes itself; they must not count as unknown here.
void addWindowSystemOptions(QCommandLineParser &parser)
{
    for (const char *name : {"platform", "platformpluginpath", "platformtheme", "plugin", "display",
                             "style", "stylesheet", "session", "qwindowgeometry", "qwindowicon",
                             "qwindowtitle"}) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    QCommandLineOption reverse(QStringLiteral("reverse"));
    reverse.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(reverse);
}
} // namespace

namespace Arguments {

Result parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform xcb" is one option, as QApplication reads it; "-hv" is then no pair of options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Inspect OpenType and TrueType fonts with the AFDKO tools spot and tx."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FONT"),
                                 QStringLiteral("Font files to open (.otf, .ttf, .ttc)."),
                                 QStringLiteral("[FONT…]"));
    addWindowSystemOptions(parser);

    Result result;
    if (!parser.parse(arguments)) {
        result.run = false;
        result.exitStatus = 2;
        result.text = QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n")
                          .arg(kName, parser.errorText());
        return result;
    }
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        result.run = false;
        // The usage line names the program as users call it, not the path it was started by
        // (nor a placeholder, before the application object exists).
        result.text = parser.helpText();
        const QString usage = QStringLiteral("Usage: ");
        const qsizetype end = result.text.indexOf(QStringLiteral(" [options]"));
        if (result.text.startsWith(usage) && end > 0)
            result.text.replace(usage.size(), end - usage.size(), kName);
        return result;
    }
    if (parser.isSet(version)) {
        result.run = false;
        result.text = kName + QStringLiteral(" " FONTLENS_VERSION "\n");
        return result;
    }
    result.files = parser.positionalArguments();
    return result;
}

int windowSystemCount(const QStringList &arguments)
{
    const qsizetype end = arguments.indexOf(QStringLiteral("--"));
    return int(end < 0 ? arguments.size() : end);
}

} // namespace Arguments
