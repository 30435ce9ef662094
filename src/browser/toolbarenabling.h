#pragma once

#include "browser/toolswitches.h"

// What each event that is not a selection does to the toolbar. The selection rules
// build on these; the window applies the result with MainToolBar::apply.
namespace ToolbarEnabling {

// Every item as the toolbar is created: Save As, Themes, Resources, Color and Open RW on.
ToolSwitches atCreation();

// The three item-editing buttons (Edit Text, Edit Image, Replace) for a text file, a
// picture and anything else.
ToolSwitches forTextFile();
ToolSwitches forPicture();
ToolSwitches forOtherItem();

// After the selected item was moved to the trash: Delete and Save As keep their state.
ToolSwitches afterItemDeleted();
// After a folder of themes was opened into the third list.
ToolSwitches afterThemeFolderOpened();

} // namespace ToolbarEnabling
