#pragma once

// Names the three theme lists of the main window as plain values, so the rules that
// depend on which list is current can be written and tested without widgets.
enum class ThemeListId {
    None,            // no list has had the focus yet
    ListBox1,        // the themes shipped inside RapidWeaver: browse only
    ListBox2,        // the user's installed themes
    UninstalledList, // the themes of a folder the user opened
};
