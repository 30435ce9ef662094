/*
 * Runs the Delete command: it asks for confirmation, then hands the item to the platform's trash
 * and reports a refusal in a message.
 */
#include "themes/deleteitem.h"

#include "platform/platformservices.h"
#include "platform/prompts.h"

#include <QFileInfo>

DeleteOutcome deleteItem(Prompts &prompts, PlatformServices &platform, const QString &path)
{
    Question question;
    question.message = QStringLiteral("Are you sure you want to trash the selected item?");
    question.explanation = QStringLiteral("This action cannot be undone. ");
    question.actionButton = QStringLiteral("Trash");
    question.cancelButton = QStringLiteral("Cancel");
    // Cancel, or any answer other than Action, keeps the item. Nothing on disk is checked before
    // the question.
    if (prompts.ask(question) != Answer::Action)
        return DeleteOutcome::Kept;

    const QFileInfo item(path);
    // The item is checked only after the answer, so one that vanished while the question was open
    // ends as Kept with no error. A dangling link still counts as present.
    if (path.isEmpty() || (!item.exists() && !item.isSymLink()))
        return DeleteOutcome::Kept;
    if (!platform.moveToTrash(path)) {
        prompts.message(QStringLiteral("Unable to trash the theme. Please empty the trash and try again."));
        return DeleteOutcome::TrashFailed;
    }
    return DeleteOutcome::Trashed;
}
