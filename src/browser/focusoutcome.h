#pragma once

#include "app/themelist.h"
#include "browser/toolswitches.h"

#include <optional>

// What the main window does when one of its theme lists gets or loses the keyboard
// focus, in the order of the members: set the current list, make the editor read-only or
// editable, clear the selection of one list (which runs that list's own selection
// handling with nothing selected), and only then apply the toolbar switches.
struct FocusOutcome
{
    std::optional<ThemeList> currentList;
    std::optional<bool> editorReadOnly;
    ThemeList clearSelection = ThemeList::None;
    ToolSwitches toolbarAfterwards;

    bool changesNothing() const
    {
        return !currentList && !editorReadOnly && clearSelection == ThemeList::None &&
               toolbarAfterwards.isEmpty();
    }
};
