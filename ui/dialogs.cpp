#include "ui/dialogs.h"

#include "base/texts.h"
#include "ui/documentwindow.h"
#include "ui/windoworder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>

namespace {
QWidget *frontWindow()
{
    return WindowOrder::instance() ? WindowOrder::instance()->frontmostWindow() : nullptr;
}
} // namespace

QWidget *WidgetDialogs::askingWindow()
{
    auto *asker = qobject_cast<QWidget *>(General::AskingWindow::current());
    if (asker && asker->window()->isVisible())
        return asker->window();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return frontWindow();
}

void WidgetDialogs::alert(const QString &message, const QString &explanation, const QString &button)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("fontlens"), message, QMessageBox::NoButton, askingWindow());
    box.setInformativeText(explanation);
    box.setDefaultButton(box.addButton(button, QMessageBox::AcceptRole));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void WidgetDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("fontlens"), text, QMessageBox::Ok, askingWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString WidgetDialogs::savePanel(const QString &suggestedName)
{
    QFileDialog dialog(askingWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setDirectory(saveFolder());
    dialog.selectFile(suggestedName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    const QString chosen = dialog.selectedFiles().constFirst();
    m_lastSaveFolder = QFileInfo(chosen).absolutePath();
    return chosen;
}

QString WidgetDialogs::saveFolder() const
{
    const DocumentWindow *front = WindowOrder::instance() ? WindowOrder::instance()->frontmostListed() : nullptr;
    return saveFolderFor(m_lastSaveFolder, front ? front->documentPath() : QString(), QDir::homePath());
}

QString WidgetDialogs::saveFolderFor(const QString &lastSaved, const QString &fontPath, const QString &home)
{
    if (!lastSaved.isEmpty())
        return lastSaved;
    const QFileInfo folder(QFileInfo(fontPath).absolutePath());
    if (fontPath.isEmpty() || !folder.isDir() || !folder.isWritable())
        return home;
    // The system's folders (/usr/share/fonts …) are no place for a report or a proof.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        if (data != own && folder.absoluteFilePath().startsWith(data + QLatin1Char('/')))
            return home;
    }
    return folder.absoluteFilePath();
}

int WidgetDialogs::chooseItem(const QString &question, const QStringList &items, int current)
{
    bool ok = false;
    const QString chosen = QInputDialog::getItem(askingWindow(),
                                                 QStringLiteral("fontlens"), question, items, current, false, &ok);
    return ok ? int(items.indexOf(chosen)) : -1;
}

bool WidgetDialogs::confirm(const QString &question, const QString &explanation, const QString &button)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("fontlens"), question);
    box.setInformativeText(explanation);
    QPushButton *go = box.addButton(button, QMessageBox::AcceptRole);
    box.setDefaultButton(box.addButton(Localized::Cancel(), QMessageBox::RejectRole));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return box.clickedButton() == go;
}

bool WidgetDialogs::askSearch(QString &text, bool &pattern)
{
    QDialog dialog(askingWindow());
    dialog.setWindowTitle(LocalizedMenu::kFindInAllReports());
    auto *edit = new QLineEdit(text, &dialog);
    auto *regex = new QCheckBox(Localized::Regular_expression(), &dialog);
    regex->setChecked(pattern);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(Localized::Search_text(), &dialog));
    layout->addWidget(edit);
    layout->addWidget(regex);
    layout->addWidget(buttons);
    dialog.setMinimumWidth(380);
    if (dialog.exec() != QDialog::Accepted || edit->text().isEmpty())
        return false;
    text = edit->text();
    pattern = regex->isChecked();
    return true;
}

QStringList WidgetDialogs::openPanel(const QString &folder)
{
    // Qt's own dialog matches the patterns in any letter case.
    QFileDialog dialog(askingWindow(), QString(), folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setNameFilters({Localized::Font_Files() + QStringLiteral(" (*.otf *.ttf *.ttc)"),
                           Localized::All_Files() + QStringLiteral(" (*)")});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void WidgetDialogs::about(const QString &title, const QString &text)
{
    QMessageBox::about(askingWindow(), title, text);
}

void WidgetDialogs::activate()
{
    QWidget *front = frontWindow();
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

void WidgetDialogs::quit()
{
    QCoreApplication::quit();
}
