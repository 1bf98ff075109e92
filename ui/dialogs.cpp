/*
 * Implements the program's dialogs with Qt widgets. Each dialog is built on the heap with
 * askingWindow as its parent and handed to openOver, which routes the result to the caller's
 * callback, so every call returns before the user answers. The save panel's starting folder comes
 * from saveFolder, which prefers the folder last saved to in this run.
 */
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

// Shows `dialog` and returns: modal to its window alone, or to the program when it has none (at
// start-up, before any window). `finished` runs with the result while the dialog still exists;
// the dialog then deletes itself. Gone with its window, it calls nothing.
void openOver(QDialog *dialog, const std::function<void(int)> &finished)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog is the connection's context, so the connection goes with it; the lambda holds its
    // own copy of `finished`, because the caller's may be gone by the time the dialog closes.
    QObject::connect(dialog, &QDialog::finished, dialog, [finished](int result) {
        if (finished)
            finished(result);
    });
    if (dialog->parentWidget()) {
        // open() is modal to the parent window only and returns at once.
        dialog->open();
    } else {
        // With no window to be modal to, the dialog blocks every window instead.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
    }
}

QMessageBox *messageBox(QMessageBox::Icon icon, const QString &text)
{
    return new QMessageBox(icon, QStringLiteral("fontlens"), text, QMessageBox::NoButton,
                           WidgetDialogs::askingWindow());
}
} // namespace

QWidget *WidgetDialogs::askingWindow()
{
    // The asker counts only when it is a widget whose window is shown; a hidden one is passed over
    // for the active window.
    auto *asker = qobject_cast<QWidget *>(General::AskingWindow::current());
    if (asker && asker->window()->isVisible())
        return asker->window();
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return frontWindow();
}

void WidgetDialogs::alert(const QString &message, const QString &explanation, const QString &button,
                          const std::function<void()> &closed)
{
    QMessageBox *box = messageBox(QMessageBox::Warning, message);
    box->setInformativeText(explanation);
    // The single button is both the accepting and the default one, so Return dismisses the alert.
    box->setDefaultButton(box->addButton(button, QMessageBox::AcceptRole));
    openOver(box, [closed](int) {
        if (closed)
            closed();
    });
}

void WidgetDialogs::message(const QString &text)
{
    QMessageBox *box = messageBox(QMessageBox::NoIcon, text);
    box->addButton(QMessageBox::Ok);
    openOver(box, {});
}

void WidgetDialogs::savePanel(const QString &suggestedName, const Answer<const QString &> &chosen)
{
    auto *dialog = new QFileDialog(askingWindow());
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // The folder is set before the name, so a bare suggested name is placed in that folder.
    dialog->setDirectory(saveFolder());
    dialog->selectFile(suggestedName);
    openOver(dialog, [this, dialog, chosen](int result) {
        // A cancel, or an accept with nothing selected, reports an empty path.
        if (result != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
            chosen(QString());
            return;
        }
        const QString path = dialog->selectedFiles().constFirst();
        // Remembered only on success, so the next save panel in this run opens in this folder.
        m_lastSaveFolder = QFileInfo(path).absolutePath();
        chosen(path);
    });
}

QString WidgetDialogs::saveFolder() const
{
    const DocumentWindow *front = WindowOrder::instance() ? WindowOrder::instance()->frontmostListed() : nullptr;
    // Without a front document window the font path is empty, which sends the choice to the home
    // folder.
    return saveFolderFor(m_lastSaveFolder, front ? front->documentPath() : QString(), QDir::homePath());
}

QString WidgetDialogs::saveFolderFor(const QString &lastSaved, const QString &fontPath, const QString &home)
{
    if (!lastSaved.isEmpty())
        return lastSaved;
    const QFileInfo folder(QFileInfo(fontPath).absolutePath());
    // Any of these sends the panel home: no font, a font folder that is gone, or one the user
    // cannot write.
    if (fontPath.isEmpty() || !folder.isDir() || !folder.isWritable())
        return home;
    // The system's folders (/usr/share/fonts …) are no place for a report or a proof.
    const QString own = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        // Example: with data folders ~/.local/share (the writable one) and /usr/share, a font in
        // /usr/share/fonts goes home, while one under ~/.local/share/fonts keeps its folder. The
        // appended slash keeps /usr/share-extra from matching /usr/share.
        if (data != own && folder.absoluteFilePath().startsWith(data + QLatin1Char('/')))
            return home;
    }
    return folder.absoluteFilePath();
}

void WidgetDialogs::chooseItem(const QString &question, const QStringList &items, int current,
                               const Answer<int> &chosen)
{
    auto *dialog = new QInputDialog(askingWindow());
    dialog->setWindowTitle(QStringLiteral("fontlens"));
    dialog->setLabelText(question);
    dialog->setComboBoxItems(items);
    dialog->setComboBoxEditable(false);
    // A negative or out-of-range `current` is ignored rather than indexing past the list.
    if (current >= 0 && current < items.size())
        dialog->setTextValue(items.at(current));
    openOver(dialog, [dialog, items, chosen](int result) {
        // The chosen text is looked up in the list, so with duplicate items the first match's
        // index comes back; a cancel gives -1.
        chosen(result == QDialog::Accepted ? int(items.indexOf(dialog->textValue())) : -1);
    });
}

void WidgetDialogs::confirm(const QString &question, const QString &explanation, const QString &button,
                            const Answer<bool> &answer)
{
    QMessageBox *box = messageBox(QMessageBox::Question, question);
    box->setInformativeText(explanation);
    QPushButton *go = box->addButton(button, QMessageBox::AcceptRole);
    // Cancel, not the action button, is the default, so Return does not confirm.
    box->setDefaultButton(box->addButton(Localized::Cancel(), QMessageBox::RejectRole));
    // The dialog's result is ignored; only a click on `go` counts as yes, so Escape or closing the
    // box answers false.
    openOver(box, [box, go, answer](int) { answer(box->clickedButton() == go); });
}

void WidgetDialogs::askSearch(const QString &text, bool pattern,
                              const std::function<void(const QString &, bool)> &answer)
{
    auto *dialog = new QDialog(askingWindow());
    dialog->setWindowTitle(LocalizedMenu::kFindInAllReports());
    auto *edit = new QLineEdit(text, dialog);
    auto *regex = new QCheckBox(Localized::Regular_expression(), dialog);
    regex->setChecked(pattern);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Ok and Cancel end the dialog as accepted or rejected, the result openOver passes on.
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(new QLabel(Localized::Search_text(), dialog));
    layout->addWidget(edit);
    layout->addWidget(regex);
    layout->addWidget(buttons);
    dialog->setMinimumWidth(380);
    // Raw pointers to the edit and check box are enough: they are children of the dialog, which
    // still exists when the callback runs.
    openOver(dialog, [edit, regex, answer](int result) {
        if (result == QDialog::Accepted)
            answer(edit->text(), regex->isChecked());
        else
            answer(QString(), false);
    });
}

void WidgetDialogs::openPanel(const QString &folder, const Answer<const QStringList &> &chosen)
{
    // Qt's own dialog matches the patterns in any letter case.
    auto *dialog = new QFileDialog(askingWindow(), QString(), folder);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFiles);
    dialog->setNameFilters({Localized::Font_Files() + QStringLiteral(" (*.otf *.ttf *.ttc)"),
                            Localized::All_Files() + QStringLiteral(" (*)")});
    openOver(dialog, [dialog, chosen](int result) {
        // A cancel yields an empty list.
        chosen(result == QDialog::Accepted ? dialog->selectedFiles() : QStringList());
    });
}

void WidgetDialogs::about(const QString &title, const QString &text)
{
    QMessageBox *box = messageBox(QMessageBox::NoIcon, text);
    box->setWindowTitle(title);
    box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    box->addButton(QMessageBox::Ok);
    openOver(box, {});
}

void WidgetDialogs::activate()
{
    // With no window this does nothing.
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
