#include "browser/menuenabling.h"

#include "browser/menuitem.h"
#include "browser/menustate.h"

namespace MenuEnabling {

bool isEnabled(const QString &item, const MenuState &state)
{
    const MenuItem *known = MenuItem::find(item);
    if (!known)
        return false;
    if (known->automaticEnabling)
        return true;
    // A row of the shipped themes never enables Save As here, although the toolbar's
    // Save As is on for it: the command itself refuses to copy out of RapidWeaver.
    if (known->name == QLatin1String("FileSaveAs"))
        return state.userListHasSelection || state.openedFolderHasSelection;
    if (known->name == QLatin1String("EditFind") || known->name == QLatin1String("EditSelectAll") ||
        known->name == QLatin1String("FileSave"))
        return state.editorShown;
    if (known->name == QLatin1String("EditFindInTheme"))
        return state.themeSelected;
    return false;
}

} // namespace MenuEnabling
