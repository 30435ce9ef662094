#pragma once

#include "app/themelistid.h"
#include "app/toolswitches.h"

#include <optional>

// What the main window does when one of its theme lists gets or loses the keyboard
// focus, in the order of the members: set theBox, make the editor read-only or
// editable, clear the selection of one list (which runs that list's own selection
// handling with nothing selected), and only then apply the toolbar switches.
struct FocusOutcome
{
    std::optional<ThemeListId> theBox;
    std::optional<bool> editorReadOnly;
    ThemeListId clearSelection = ThemeListId::None;
    ToolSwitches toolbarAfterwards;

    bool changesNothing() const
    {
        return !theBox && !editorReadOnly && clearSelection == ThemeListId::None &&
               toolbarAfterwards.isEmpty();
    }
};
