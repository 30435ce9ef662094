#pragma once

#include "app/themelist.h"

#include <QString>
#include <optional>

class CopyRunner;
class Prompts;

// The extension of a name as "Save As" sees it: the text between its first and second
// "." ("min" for "jquery.min.js"), empty when it has no ".".
QString saveAsExtension(const QString &itemName);

// The name a copy saved as `chosenName` gets: the chosen name alone for a plain folder,
// else the chosen name, "." and the item's extension ("lib" for "jquery.min.js" gives
// "lib.min"; an item without a "." gives "lib.").
QString saveAsName(const QString &itemName, const QString &chosenName, bool isPlainFolder);

// The "Save As" command on the selected row's item (`selectedPath`, nullopt when no row
// is selected) of `list`. Asks where to save, then copies the item there under
// saveAsName(), the copy run by `copies`. Nothing from the shipped list; never replaces or
// merges into an item of the final name. Answers the new copy's path, or "" when none was
// made (a cancelled copy leaves nothing and says nothing).
QString saveCopyAs(Prompts &prompts, CopyRunner &copies, ThemeList list,
                   const std::optional<QString> &selectedPath);
