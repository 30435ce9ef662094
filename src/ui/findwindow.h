#pragma once

#include <QDialog>

class PrefsDictionary;
class QLabel;
class QLineEdit;
class QPushButton;
class TextEditor;

// The "Find" window over the main window: searches the editor's text and replaces in
// it. Made anew for every opening, so both fields start empty; each button that acts
// closes the window before it acts.
class findWindow : public QDialog
{
    Q_OBJECT

public:
    findWindow(TextEditor &editor, const PrefsDictionary &prefsDict, QWidget *parent = nullptr);

    QLabel *StaticText1;
    QLineEdit *EditField1;
    QLabel *StaticText2;
    QLineEdit *EditField2;
    QPushButton *PushButton1;
    QPushButton *PushButton4;
    QPushButton *PushButton2;
    QPushButton *PushButton3;

    void PushButton1_Action(); // "Find"
    void PushButton4_Action(); // "Replace"
    void PushButton2_Action(); // "Replace All"
    void PushButton3_Action(); // "Cancel"

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Event_Open();
    // Takes both fields and closes the window; false (window left open) when one is empty.
    bool closeForReplacing(QString *find, QString *replacement);

    TextEditor &m_editor;
    const PrefsDictionary &m_prefsDict;
};
