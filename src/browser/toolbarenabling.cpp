/*
 * Builds the toolbar switches for events other than a selection. Each function returns a fresh
 * ToolSwitches naming only the items that event changes, so any item it leaves out keeps its state
 * when the caller merges the set.
 */
#include "browser/toolbarenabling.h"

#include "browser/toolbaritem.h"

namespace ToolbarEnabling {

ToolSwitches atCreation()
{
    ToolSwitches switches;
    // Spaces are skipped, so the set names the twelve buttons of the table and no spaces.
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (item.isButton())
            switches.set(item.name, item.enabledAtCreation);
    }
    return switches;
}

ToolSwitches forTextFile()
{
    return ToolSwitches()
        .set(ToolItems::editText, true)
        .set({ToolItems::editPicture, ToolItems::replacePicture}, false);
}

ToolSwitches forPicture()
{
    return ToolSwitches()
        .set(ToolItems::editText, false)
        .set({ToolItems::editPicture, ToolItems::replacePicture}, true);
}

ToolSwitches forOtherItem()
{
    return ToolSwitches().set({ToolItems::editText, ToolItems::editPicture, ToolItems::replacePicture},
                              false);
}

ToolSwitches afterItemDeleted()
{
    return ToolSwitches().set({ToolItems::duplicate, ToolItems::reveal, ToolItems::rename,
                               ToolItems::editText, ToolItems::editPicture, ToolItems::replacePicture},
                              false);
}

ToolSwitches afterThemeFolderOpened()
{
    return ToolSwitches().set({ToolItems::reveal, ToolItems::rename, ToolItems::remove}, false);
}

} // namespace ToolbarEnabling
