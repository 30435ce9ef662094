#include "themes/renameitem.h"

#include "fileops/renamenoreplace.h"
#include "platform/prompts.h"
#include "themes/itemname.h"
#include "themes/operationmessages.h"
#include "themes/themelocations.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFileInfo>

QString renameOffer(const QString &rowText)
{
    const int dot = rowText.indexOf(QLatin1Char('.'));
    return dot < 0 ? rowText : rowText.left(dot);
}

namespace {

// Another entry of `folder` that bears `name` in any letter case; the item itself only
// counts when its name would not change at all.
bool isTaken(const QString &folder, const QString &name, const QString &ownName)
{
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (entry == ownName && name != ownName)
            continue;
        return true;
    }
    return false;
}

} // namespace

RenameResult renameItem(Prompts &prompts, const QString &selectedFile, const QString &typed)
{
    if (selectedFile.isEmpty())
        return {true, {}, {}};
    const QFileInfo item(QDir::cleanPath(selectedFile));
    const QString oldName = item.fileName();
    const bool isTheme = ThemeLocations::isThemeName(oldName);
    // The offer left as it was names the item as it is: there is nothing to rename.
    const QString offer = renameOffer(oldName);
    if (!isTheme && typed == offer)
        return {true, {}, {}};
    const QString refusal = nameRefusal(typed);
    if (!refusal.isEmpty()) {
        prompts.message(refusal);
        return {};
    }
    if (!item.exists() && !item.isSymLink())
        return {true, {}, {}};

    // The field showed the name without its extension; a page or script that lost it would
    // no longer be found by its theme. A typed "." says the user gives the whole name.
    QString newName = typed;
    if (isTheme)
        newName += QLatin1String(".rwtheme");
    else if (!typed.contains(QLatin1Char('.')))
        newName += oldName.mid(offer.size());
    const QString folder = item.absolutePath();
    if (isTaken(folder, newName, oldName)) {
        prompts.message(QStringLiteral("A file with that name already exists in that location."));
        return {};
    }

    const QString newPath = QDir(folder).filePath(newName);
    QString error;
    if (!renameNoReplace(item.absoluteFilePath(), newPath, &error)) {
        prompts.message(QStringLiteral("The item could not be renamed."), error);
        return {};
    }
    // The property list holds the whole theme name ("My.Theme" for "My.Theme.rwtheme"),
    // not just the part before the first dot that the dialog offered.
    if (isTheme
        && ThemePlist::doRenamePlist(newPath, ThemePlist::themeName(oldName), typed) == ThemePlist::Edit::Failed)
        OperationMessages::reportPlistFailure(prompts, newPath);
    return {true, newPath, newName};
}
