#pragma once

#include <QString>

// What the menu rules read from the main window at the moment they are evaluated.
struct MenuState
{
    bool userListHasSelection = false;
    bool openedFolderHasSelection = false;
    bool editorShown = false; // the text area is visible
    // A theme, or an item inside one, is selected in the user's list or the opened folder.
    bool themeSelected = false;
    QString currentItemPath;  // the item of the current list's selected row; "" when none
};
