/*
 * Defines the menu bar as one static table, built on the first call to all() and kept for the rest
 * of the run. Its five items with automatic enabling off (Save, Save As, Select All, Find, Find in
 * Theme) are exactly the ones that MenuEnabling decides by state. find scans the table in order,
 * ignoring case. The pointer it returns points into the static list, so it stays valid.
 */
#include "browser/menuitem.h"

const QList<MenuItem> &MenuItem::all()
{
    using K = MenuItem::Kind;
    static const QList<MenuItem> items = {
        {"File", "FileMenu", "&File", "", true, K::Menu, false},
        {"File", "FileQuit", "&Quit", "Ctrl+Q", true, K::Quit, false},
        {"File", "FilePreferences", "Preferences...", "Ctrl+,", true, K::Preferences, true},
        {"File", "FileAboutLumbrook", "About Lumbrook", "", true, K::About, true},
        {"File", "FileSave", "Save", "Ctrl+S", false, K::Plain, false},
        {"File", "FileSaveAs", "Save As...", "", false, K::Plain, false},
        {"Edit", "EditMenu", "&Edit", "", true, K::Menu, false},
        {"Edit", "EditUndo", "Undo", "Ctrl+Z", true, K::Plain, false},
        {"Edit", "EditRedo", "Redo", "Ctrl+Shift+Z", true, K::Plain, false},
        {"Edit", "EditCut", "Cut", "Ctrl+X", true, K::Plain, false},
        {"Edit", "EditCopy", "Copy", "Ctrl+C", true, K::Plain, false},
        {"Edit", "EditPaste", "Paste", "Ctrl+V", true, K::Plain, false},
        {"Edit", "EditSelectAll", "Select All", "Ctrl+A", false, K::Plain, false},
        {"Edit", "UntitledSeparator", "-", "", true, K::Separator, false},
        {"Edit", "EditFind", "Find", "Ctrl+F", false, K::Plain, false},
        {"Edit", "EditFindInTheme", "Find in Theme...", "Ctrl+Shift+F", false, K::Plain, false},
        {"Help", "HelpMenu", "&Help", "", true, K::Menu, false},
        {"Help", "HelpUsersGuide", "User's Guide", "", true, K::Plain, true},
    };
    return items;
}

const MenuItem *MenuItem::find(const QString &name)
{
    for (const MenuItem &item : all()) {
        // A linear scan, so with duplicate names the first match wins.
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}
