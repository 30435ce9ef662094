#pragma once

#include <QDialog>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// The small "Rename" sheet of the main window. It offers a name for the item chosen
// when it was opened, refuses unusable or taken names with a message while staying
// open, and reports a finished rename through renamed(). It deletes itself on close.
class RenameDialog : public QDialog
{
    Q_OBJECT

public:
    RenameDialog(Prompts &prompts, const QString &target, const QString &offeredName, QWidget *parent);

    // The item the dialog renames.
    QString target() const { return m_target; }

    QLabel *promptLabel() const { return m_promptLabel; }
    QLineEdit *nameField() const { return m_nameField; }
    QPushButton *okButton() const { return m_okButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

Q_SIGNALS:
    // The item now bears `newName` at `newPath`; the window updates the selected row.
    void renamed(const QString &oldPath, const QString &newPath, const QString &newName);

private:
    void tryRename();

    Prompts &m_prompts;
    QString m_target;
    QLabel *m_promptLabel;
    QLineEdit *m_nameField;
    QPushButton *m_okButton;
    QPushButton *m_cancelButton;
};
