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

// Renames the item `selectedFile` to `typed`. A theme becomes `typed` with ".rwtheme"
// added. Any other item keeps the extension the field did not show (everything from the
// first "." of its name, so "jquery.min.js" keeps ".min.js") unless `typed` holds a "." of
// its own, and the offer left as it was renames nothing. Refuses a name that is no name or
// that another item of the folder bears in any letter case (a change of letter case alone
// is allowed); the bundle is renamed first and, once that worked, its property list follows
// the new theme name.
RenameResult renameItem(Prompts &prompts, const QString &selectedFile, const QString &typed);
