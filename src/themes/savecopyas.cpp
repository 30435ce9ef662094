/*
 * Implements Save As. A save dialog picks the place and name, the name is checked and given the
 * item's extension, and the copy runs through the CopyRunner straight to that final name without
 * replacing anything.
 */
#include "themes/savecopyas.h"

#include "fileops/copyprogress.h"
#include "fileops/copyrunner.h"
#include "fileops/stagedcopy.h"
#include "platform/prompts.h"
#include "themes/itemname.h"
#include "themes/itemtype.h"
#include "themes/operationmessages.h"

#include <QDir>
#include <QFileInfo>

QString saveAsExtension(const QString &itemName)
{
    // section takes the field between the first and second dot, so "style.css" gives "css" and a
    // name with no dot gives an empty field.
    return itemName.section(QLatin1Char('.'), 1, 1);
}

QString saveAsName(const QString &itemName, const QString &chosenName, bool isPlainFolder)
{
    if (isPlainFolder)
        return chosenName;
    return chosenName + QLatin1Char('.') + saveAsExtension(itemName);
}

QString saveCopyAs(Prompts &prompts, CopyRunner &copies, ThemeList list,
                   const std::optional<QString> &selectedPath)
{
    if (!selectedPath) {
        prompts.message(QStringLiteral("No item selected."));
        return QString();
    }
    // The shipped themes are for browsing only.
    if (list == ThemeList::Shipped)
        return QString();
    const QFileInfo item(QDir::cleanPath(*selectedPath));
    // The item may have vanished since it was selected; that ends silently.
    if (selectedPath->isEmpty() || !item.exists())
        return QString();

    FileRequest request;
    request.title = QStringLiteral("Save Item As");
    request.prompt = QStringLiteral("Save As");
    request.suggestedName = QStringLiteral("untitled");
    const QString target = prompts.chooseSaveFile(request);
    if (target.isEmpty())
        return QString();
    const QFileInfo chosen(target);
    const QString chosenName = chosen.fileName();
    // The chosen file name is checked like a typed name, so an empty, "." or ".." name is refused
    // before anything is copied.
    const QString refusal = nameRefusal(chosenName);
    if (!refusal.isEmpty()) {
        prompts.message(refusal);
        return QString();
    }

    // A theme bundle is a folder too but keeps its extension: choosing "Mine" for "Ocean.rwtheme"
    // gives "Mine.rwtheme", while a plain folder takes "Mine" as it is.
    const bool isPlainFolder = item.isDir() && itemType(item.filePath()) != ItemType::theme;
    const QString finalName = saveAsName(item.fileName(), chosenName, isPlainFolder);
    const QString folder = chosen.absolutePath();
    const QFileInfo existing(QDir(folder).filePath(finalName));
    // A dangling link of that name also blocks the save, which exists() alone would miss.
    if (existing.exists() || existing.isSymLink()) {
        prompts.message(QStringLiteral("A file with that name already exists in that location."));
        return QString();
    }
    // The copy goes straight to its final name: an item of the original's own name in
    // that folder (the original itself, when saving beside it) is never touched.
    QStringList failures;
    QString copy;
    const CopyRunner::End end = copies.run(item.fileName(), [&](CopyProgress &progress) {
        copy = copyIntoPlace(item.filePath(), folder, finalName, &failures, &progress);
    });
    // A cancelled copy needs no message; any other empty result lists the failures.
    if (copy.isEmpty() && end != CopyRunner::End::Cancelled)
        OperationMessages::reportCopyFailures(prompts, QStringLiteral("The copy could not be saved."), failures);
    return copy;
}
