/*
 * Builds the sets of button switches that the selection and focus rules merge into their outcomes.
 * Each function names only the buttons it sets, in chained calls on a fresh ToolSwitches.
 */
#include "app/toolbarenabling.h"

#include "app/toolbaritem.h"

namespace ToolbarEnabling {

ToolSwitches atCreation()
{
    ToolSwitches switches;
    // Spaces are skipped, so only push and toggle buttons get an entry, each with its table state:
    // Save As starts on, Duplicate off.
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (item.isButton())
            switches.set(item.name, item.enabledAtCreation);
    }
    return switches;
}

ToolSwitches doTextButtons()
{
    return ToolSwitches()
        .set(ToolItems::editText, true)
        .set({ToolItems::editPicture, ToolItems::replacePicture}, false);
}

ToolSwitches doImageButtons()
{
    return ToolSwitches()
        .set(ToolItems::editText, false)
        .set({ToolItems::editPicture, ToolItems::replacePicture}, true);
}

// For a plain folder or a theme: neither its text nor its picture can be edited.
ToolSwitches doOtherButtons()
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
