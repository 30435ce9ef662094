#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// A modal question with the caution icon and up to three buttons.
struct Question
{
    QString message;         // the bold first line
    QString explanation;     // the smaller text below it; may be empty
    QString actionButton;    // the default button
    QString cancelButton;    // empty: no cancel button
    QString alternateButton; // empty: no third button
    QString title;           // window title; empty for the platform's default
};

enum class Answer { Action, Cancel, Alternate };

// An open, save or folder chooser.
struct FileRequest
{
    QString title;          // window title
    QString actionButton;   // caption of the accept button; empty for the platform's own
    QString prompt;         // a line of guidance shown in the chooser; may be empty
    QString startFolder;    // empty for the platform's default
    QStringList nameFilters; // e.g. "Pictures (*.png *.jpg)"; empty for no filter
    QString suggestedName;  // save chooser only
};

// Every message box, question, file chooser and the colour picker go through
// this seam, so each flow can be scripted and checked in tests.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A simple modal message box with one OK button.
    virtual void message(const QString &text, const QString &explanation = QString()) = 0;
    virtual Answer ask(const Question &question) = 0;
    // Each chooser answers an absolute path, or an empty text when cancelled.
    virtual QString chooseOpenFile(const FileRequest &request) = 0;
    virtual QString chooseFolder(const FileRequest &request) = 0;
    virtual QString chooseSaveFile(const FileRequest &request) = 0;
    // An invalid colour when cancelled.
    virtual QColor chooseColor(const QString &title, const QColor &initial) = 0;
};
