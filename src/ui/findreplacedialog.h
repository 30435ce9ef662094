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
class FindReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    FindReplaceDialog(TextEditor &editor, const PrefsDictionary &prefsDict, QWidget *parent = nullptr);

    QLabel *findLabel() const { return m_findLabel; }
    QLineEdit *findField() const { return m_findField; }
    QLabel *replaceLabel() const { return m_replaceLabel; }
    QLineEdit *replaceField() const { return m_replaceField; }
    QPushButton *findButton() const { return m_findButton; }
    QPushButton *replaceButton() const { return m_replaceButton; }
    QPushButton *replaceAllButton() const { return m_replaceAllButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    // "Find" searches from the start of the text (a find() would hide QWidget::find()).
    void findFromStart();
    void replace();
    void replaceAll();
    void updateReplaceAllEnabled();
    // Takes both fields and closes the window; false (window left open) when one is empty.
    bool closeForReplacing(QString *find, QString *replacement);

    TextEditor &m_editor;
    const PrefsDictionary &m_prefsDict;

    QLabel *m_findLabel;
    QLineEdit *m_findField;
    QLabel *m_replaceLabel;
    QLineEdit *m_replaceField;
    QPushButton *m_findButton;
    QPushButton *m_replaceButton;
    QPushButton *m_replaceAllButton;
    QPushButton *m_cancelButton;
};
