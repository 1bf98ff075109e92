#include "support/testsupport.h"

#include "tools/afdko.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

RecordingDialogs::RecordingDialogs()
{
    General::setDialogs(this);
}

RecordingDialogs::~RecordingDialogs()
{
    General::setDialogs(nullptr);
}

void RecordingDialogs::alert(const QString &message, const QString &explanation, const QString &button)
{
    alerts.append(message + QLatin1Char('|') + explanation + QLatin1Char('|') + button);
}

void RecordingDialogs::message(const QString &text)
{
    messages.append(text);
}

QString RecordingDialogs::savePanel(const QString &suggestedName)
{
    suggestedNames.append(suggestedName);
    return answers.isEmpty() ? QString() : answers.takeFirst();
}

FakeTools::FakeTools()
{
    AFDKO::setResourcesFolder(m_dir.path());
}

FakeTools::~FakeTools()
{
    AFDKO::setResourcesFolder(QString());
}

void FakeTools::write(const QString &name, const QString &body)
{
    QFile script(m_dir.filePath(name));
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    script.write("#!/bin/sh\n" + body.toUtf8() + "\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void FakeTools::recordArguments(const QString &tool, const QString &output, int status)
{
    QFile out(m_dir.filePath(tool + QStringLiteral(".out")));
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(output.toUtf8());
    out.close();
    write(tool, QStringLiteral("printf '%s\\n' \"$@\" > '%1'\ncat '%2'\nexit %3")
                    .arg(m_dir.filePath(QStringLiteral("args.txt")), out.fileName())
                    .arg(status));
}

QStringList FakeTools::recordedArguments() const
{
    QFile in(m_dir.filePath(QStringLiteral("args.txt")));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(in.readAll());
    text.chop(1); // the last line break
    return text.split(QLatin1Char('\n'));
}

QString realToolsFolder()
{
    static QTemporaryDir dir;
    QFile::link(QStringLiteral("/usr/libexec/afdko/spot"), dir.filePath(QStringLiteral("spot")));
    QFile::link(QStringLiteral("/usr/libexec/afdko/tx"), dir.filePath(QStringLiteral("tx")));
    return dir.path();
}

QString dejaVuSans()
{
    return QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
}

QString cantarell()
{
    return QStringLiteral("/usr/share/fonts/opentype/cantarell/Cantarell-Regular.otf");
}

QString wqyMicroHei()
{
    return QStringLiteral("/usr/share/fonts/truetype/wqy/wqy-microhei.ttc");
}

QString notoSansCjk()
{
    return QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc");
}

QString testData(const QString &name)
{
    QFile file(QStringLiteral(FONTLENS_TEST_DATA "/") + name);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}
