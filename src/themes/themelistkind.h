#pragma once

// Which of the main window's three theme lists a command acts on.
enum class ThemeListKind {
    Shipped,     // ListBox1: the themes inside RapidWeaver, never changed in place
    User,        // ListBox2: the user theme folder
    Uninstalled, // uninstalledList: a folder of themes the user opened
};
