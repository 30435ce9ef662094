/*
 * Tells when a shown file has since vanished from disk and asks the user whether to save its text
 * again, drop it or decide later.
 */
#include "editing/vanishedfile.h"

#include "platform/prompts.h"

#include <QFileInfo>

namespace VanishedFile {

bool hasVanished(const FileStamp &shown, const FileStamp &onDisk)
{
    // A file that did not exist when shown, such as a new one, never counts as vanished.
    return shown.exists && !onDisk.exists;
}

Choice ask(Prompts &prompts, const QString &path)
{
    Question question;
    question.message =
        QStringLiteral("“%1” was moved or deleted by another program since it was opened here.")
            .arg(QFileInfo(path).fileName());
    question.explanation = QStringLiteral("Save the text in the editor under its old name again, or drop the "
                                          "changes made here?");
    question.actionButton = QStringLiteral("Save Again");
    question.alternateButton = QStringLiteral("Drop Changes");
    switch (prompts.ask(question)) {
    case Answer::Action:
        return Choice::SaveAgain;
    case Answer::Alternate:
        return Choice::Drop;
    case Answer::Cancel:
        break;
    }
    // Closing the question is the only path that reaches here, and it means not now.
    return Choice::NotNow;
}

} // namespace VanishedFile
