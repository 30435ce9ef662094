/*
 * Puts up the real dialogs behind the Prompts interface: messages, warning questions, file and
 * folder choosers and a colour picker. Each dialog takes its parent from dialogParent, so the
 * window set with setParent owns it while that window is visible. ask maps the clicked button back
 * to an Answer. The three choosers share runFileDialog, which sets the mode and applies only the
 * request fields that are filled in.
 */
#include "ui/qtprompts.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {
enum Mode { OpenFile, Folder, SaveFile };
}

QWidget *QtPrompts::dialogParent() const
{
    // A hidden parent would leave the dialog with no visible owner, so it falls back to the active
    // window, which is null when no window is active.
    if (m_parent && m_parent->isVisible())
        return m_parent;
    return QApplication::activeWindow();
}

void QtPrompts::message(const QString &text, const QString &explanation)
{
    QMessageBox box(dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setInformativeText(explanation);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}

Answer QtPrompts::ask(const Question &question)
{
    QMessageBox box(dialogParent());
    box.setIcon(QMessageBox::Warning);
    box.setTextFormat(Qt::PlainText);
    if (!question.title.isEmpty())
        box.setWindowTitle(question.title);
    box.setText(question.message);
    box.setInformativeText(question.explanation);
    QPushButton *action = box.addButton(question.actionButton, QMessageBox::AcceptRole);
    QPushButton *cancel = nullptr;
    QPushButton *alternate = nullptr;
    if (!question.alternateButton.isEmpty())
        alternate = box.addButton(question.alternateButton, QMessageBox::DestructiveRole);
    if (!question.cancelButton.isEmpty()) {
        cancel = box.addButton(question.cancelButton, QMessageBox::RejectRole);
        // Escape picks Cancel only when a cancel label was given.
        box.setEscapeButton(cancel);
    }
    box.setDefaultButton(action);
    box.exec();
    // Any other outcome, such as closing the box without pressing the action button or a present
    // alternate, counts as Answer::Cancel.
    if (box.clickedButton() == action)
        return Answer::Action;
    if (alternate && box.clickedButton() == alternate)
        return Answer::Alternate;
    return Answer::Cancel;
}

QString QtPrompts::runFileDialog(const FileRequest &request, int mode)
{
    QFileDialog dialog(dialogParent(), request.title, request.startFolder);
    switch (mode) {
    case OpenFile:
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        break;
    case SaveFile:
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // The callers decide what happens to an existing item; never ask to replace it here.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(request.suggestedName);
        break;
    }
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilters(request.nameFilters);
    if (!request.actionButton.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.actionButton);
    if (!request.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::LookIn, request.prompt);
    // A cancelled dialog, or an accepted one with nothing selected, returns an empty string, which
    // means no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString QtPrompts::chooseOpenFile(const FileRequest &request)
{
    return runFileDialog(request, OpenFile);
}

QString QtPrompts::chooseFolder(const FileRequest &request)
{
    return runFileDialog(request, Folder);
}

QString QtPrompts::chooseSaveFile(const FileRequest &request)
{
    return runFileDialog(request, SaveFile);
}

QColor QtPrompts::chooseColor(const QString &title, const QColor &initial)
{
    // QColorDialog::getColor returns an invalid colour when the user cancels.
    return QColorDialog::getColor(initial, dialogParent(), title);
}
