/*
 * Gives the program's dialog requests a Qt Widgets form. Alert, message and savePanel each run an
 * application-modal box or panel with exec and return only once it is closed. About and activate
 * use App's frontmost window when an App exists, and quit ends the event loop. No state is kept
 * between calls.
 */
#include "app/dialogs.h"

#include "app/app.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

void WidgetDialogs::alert(const QString &message, const QString &explanation, const QString &button)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("fontlens"), message);
    box.setInformativeText(explanation);
    box.setDefaultButton(box.addButton(button, QMessageBox::AcceptRole));
    // Application-modal, so no other window takes input until the box is closed.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void WidgetDialogs::message(const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("fontlens"), text, QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString WidgetDialogs::savePanel(const QString &suggestedName)
{
    QFileDialog dialog(nullptr);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setDirectory(QDir::currentPath());
    dialog.selectFile(suggestedName);
    // An empty string means the panel was cancelled or nothing was chosen; the panel starts in the
    // current working folder.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

void WidgetDialogs::about(const QString &title, const QString &text)
{
    // Without an App the About box has no parent window.
    QMessageBox::about(App::instance() ? App::instance()->frontmostWindow() : nullptr, title, text);
}

void WidgetDialogs::activate()
{
    QWidget *front = App::instance() ? App::instance()->frontmostWindow() : nullptr;
    if (front) {
        front->raise();
        front->activateWindow();
    }
}

void WidgetDialogs::quit()
{
    QCoreApplication::quit();
}
