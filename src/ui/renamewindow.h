#pragma once

#include <QDialog>

class Prompts;
class QLabel;
class QLineEdit;
class QPushButton;

// The small "Rename" sheet of the main window. It offers a name for the item chosen
// when it was opened, refuses unusable or taken names with a message while staying
// open, and reports a finished rename through renamed(). It deletes itself on close.
class renameWindow : public QDialog
{
    Q_OBJECT

public:
    renameWindow(Prompts &prompts, const QString &selectedFile, const QString &offeredName, QWidget *parent);

    QLabel *StaticText1;
    QLineEdit *EditField1;
    QPushButton *PushButton2; // Cancel
    QPushButton *PushButton1; // OK

Q_SIGNALS:
    // The item now bears `newName` at `newPath`; the window updates the selected row.
    void renamed(const QString &oldPath, const QString &newPath, const QString &newName);

private:
    void PushButton1_Action();
    void PushButton2_Action();

    Prompts &m_prompts;
    QString m_selectedFile;
};
