#pragma once

// What the main window rebuilds once a theme operation is over.
enum class ThemeRefresh {
    Nothing,
    AllThemes,    // getThemes: the shipped and the user lists
    UserThemes,   // refreshUserThemes
    OpenedFolder, // the opened folder of themes, listed again from its top level
};
