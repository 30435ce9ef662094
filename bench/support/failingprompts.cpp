/*
 * Every prompt ends the benchmark through one shared helper, which writes the kind of prompt and
 * its text to standard error and then aborts.
 */
#include "failingprompts.h"

#include <QColor>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void fail(const char *what, const QString &text, const QString &more = QString())
{
    std::fprintf(stderr, "unexpected %s: %s %s\n", what, qPrintable(text), qPrintable(more));
    // Aborting gives an abnormal end rather than a normal exit. Because fail is noreturn, callers
    // that must return a value need no return statement after it.
    std::abort();
}

} // namespace

void FailingPrompts::message(const QString &text, const QString &explanation)
{
    fail("message", text, explanation);
}

Answer FailingPrompts::ask(const Question &question)
{
    fail("question", question.message, question.explanation);
}

QString FailingPrompts::chooseOpenFile(const FileRequest &request)
{
    fail("file chooser", request.title);
}

QString FailingPrompts::chooseFolder(const FileRequest &request)
{
    fail("folder chooser", request.title);
}

QString FailingPrompts::chooseSaveFile(const FileRequest &request)
{
    fail("save chooser", request.title);
}

QColor FailingPrompts::chooseColor(const QString &title, const QColor &)
{
    fail("colour picker", title);
}
