#pragma once

#include "platform/prompts.h"

#include <QList>
#include <functional>
#include <QVariant>

// Answers every prompt from a script and records what was asked, so tests can
// compare the texts with the ones the program must show.
class ScriptedPrompts : public Prompts
{
public:
    enum class Kind { Message, Question, OpenFile, Folder, SaveFile, Color };

    struct Request
    {
        Kind kind;
        QString text;        // message text, question message, chooser or picker title
        QString explanation; // message explanation or question explanation
        Question question;   // for questions
        FileRequest file;    // for choosers
        QColor initialColor; // for the colour picker
    };

    // Queue the answers in the order the prompts will come. A question with no
    // queued answer is answered Cancel; a chooser with none answers "" (cancelled).
    void answerQuestion(Answer answer) { m_answers.append(QVariant::fromValue(static_cast<int>(answer))); }
    void answerPath(const QString &path) { m_answers.append(path); }
    void answerColor(const QColor &color) { m_answers.append(color); }
    // Called while a prompt is up (for instance to check what the window shows then).
    void onPrompt(std::function<void(const Request &)> hook) { m_hook = std::move(hook); }

    const QList<Request> &requests() const { return m_requests; }
    QStringList messages() const; // the texts of every message box, in order
    void clear() { m_requests.clear(); m_answers.clear(); }
    int pendingAnswers() const { return int(m_answers.size()); }

    void message(const QString &text, const QString &explanation = QString()) override;
    Answer ask(const Question &question) override;
    QString chooseOpenFile(const FileRequest &request) override;
    QString chooseFolder(const FileRequest &request) override;
    QString chooseSaveFile(const FileRequest &request) override;
    QColor chooseColor(const QString &title, const QColor &initial) override;

private:
    QVariant takeAnswer();
    QString choose(Kind kind, const FileRequest &request);
    void record(const Request &request);

    QList<Request> m_requests;
    QList<QVariant> m_answers;
    std::function<void(const Request &)> m_hook;
};
