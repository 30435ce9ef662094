#pragma once

// Names the three theme lists of the main window as plain values, so the rules that
// depend on which list is current can be written and tested without widgets.
enum class ThemeList {
    None,         // no list has had the focus yet
    Shipped,      // the themes shipped inside RapidWeaver: browse only
    User,         // the user's installed themes
    OpenedFolder, // the themes of a folder the user opened
};
