/*
 * Plays back queued answers to prompts and records every prompt in the order it came. Each prompt
 * goes through record(), which also calls the test's hook, and then takes the next answer, if any.
 * Answers sit in a single queue shared by every prompt kind.
 */
#include "scriptedprompts.h"

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Request &request : m_requests) {
        // Only message boxes count here; questions and choosers are left out.
        if (request.kind == Kind::Message)
            texts.append(request.text);
    }
    return texts;
}

QVariant ScriptedPrompts::takeAnswer()
{
    // Answers are taken first in, first out, whatever prompt kind they were queued for.
    return m_answers.isEmpty() ? QVariant() : m_answers.takeFirst();
}

void ScriptedPrompts::record(const Request &request)
{
    // The request is stored before the hook runs, so the hook already sees it in requests().
    m_requests.append(request);
    if (m_hook)
        m_hook(request);
}

void ScriptedPrompts::message(const QString &text, const QString &explanation)
{
    record({Kind::Message, text, explanation, {}, {}, {}});
}

Answer ScriptedPrompts::ask(const Question &question)
{
    record({Kind::Question, question.message, question.explanation, question, {}, {}});
    const QVariant answer = takeAnswer();
    // answerQuestion stores the Answer as an int, which is turned back here. An empty queue gives
    // an invalid QVariant, which becomes Cancel.
    return answer.isValid() ? static_cast<Answer>(answer.toInt()) : Answer::Cancel;
}

QString ScriptedPrompts::choose(Kind kind, const FileRequest &request)
{
    record({kind, request.title, request.prompt, {}, request, {}});
    // An empty queue gives an invalid QVariant, whose toString() is "", a cancelled chooser.
    return takeAnswer().toString();
}

QString ScriptedPrompts::chooseOpenFile(const FileRequest &request)
{
    return choose(Kind::OpenFile, request);
}

QString ScriptedPrompts::chooseFolder(const FileRequest &request)
{
    return choose(Kind::Folder, request);
}

QString ScriptedPrompts::chooseSaveFile(const FileRequest &request)
{
    return choose(Kind::SaveFile, request);
}

QColor ScriptedPrompts::chooseColor(const QString &title, const QColor &initial)
{
    record({Kind::Color, title, {}, {}, {}, initial});
    const QVariant answer = takeAnswer();
    // With nothing queued, the result is an invalid QColor.
    return answer.isValid() ? answer.value<QColor>() : QColor();
}
