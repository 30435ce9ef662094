#pragma once

#include "platform/prompts.h"

// The prompts of a benchmark: nothing measured may ask the user anything, so any message,
// question or chooser ends the program with its text instead of timing a failure.
class FailingPrompts : public Prompts
{
public:
    void message(const QString &text, const QString &explanation) override;
    Answer ask(const Question &question) override;
    QString chooseOpenFile(const FileRequest &request) override;
    QString chooseFolder(const FileRequest &request) override;
    QString chooseSaveFile(const FileRequest &request) override;
    QColor chooseColor(const QString &title, const QColor &initial) override;
};
