#pragma once

#include "platform/prompts.h"

class QWidget;

// The real dialogs. Every text is shown as plain text: file names and downloaded
// lines must never be read as markup.
class QtPrompts : public Prompts
{
public:
    // Dialogs are modal to `parent` when it is set (and shown), else to the application.
    void setParent(QWidget *parent) { m_parent = parent; }

    void message(const QString &text, const QString &explanation = QString()) override;
    Answer ask(const Question &question) override;
    QString chooseOpenFile(const FileRequest &request) override;
    QString chooseFolder(const FileRequest &request) override;
    QString chooseSaveFile(const FileRequest &request) override;
    QColor chooseColor(const QString &title, const QColor &initial) override;

private:
    QWidget *dialogParent() const;
    QString runFileDialog(const FileRequest &request, int mode);

    QWidget *m_parent = nullptr;
};
