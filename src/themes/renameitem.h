#pragma once

#include <QString>

class Prompts;

// What the rename dialog does once OK was pressed.
struct RenameResult
{
    bool closeDialog = false; // false: a message was shown; the dialog stays open with the typed text
    QString newPath;          // the item's new path; empty when nothing was renamed
    QString newName;          // the item's new name, the row's new text
};

// The text the rename dialog offers for a row: its text up to its first ".".
QString renameOffer(const QString &rowText);

// Renames the item `selectedFile` to `typed`, with ".rwtheme" added for a theme (other
// items lose the extension the field did not show, unless typed). Refuses a name that
// is no name or that another item of the folder bears in any letter case (a change of
// letter case alone is allowed); the bundle is renamed first and, once that worked, its
// property list follows the new theme name.
RenameResult renameItem(Prompts &prompts, const QString &selectedFile, const QString &typed);
