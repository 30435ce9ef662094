#pragma once

#include <QString>

// What the menu rules read from the main window at the moment they are evaluated.
struct MenuState
{
    bool userListHasSelection = false;
    bool openedFolderHasSelection = false;
    bool editorShown = false; // the text area is visible
    QString currentItemPath;  // the item of the current list's selected row; "" when none
};
