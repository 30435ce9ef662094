#pragma once

#include <QList>
#include <QString>

// One entry of the menu bar as the program defines it; the menu bar is built from
// this table, menu by menu, each item in the order listed.
struct MenuItem
{
    enum class Kind { Menu, Plain, Separator, Quit, Preferences, About };

    QString menu; // "File", "Edit" or "Help"
    QString name;
    QString text;                  // "&" marks the mnemonic letter
    QString shortcut;              // portable text: "Ctrl" is Command on macOS and Control elsewhere
    bool automaticEnabling = true; // false: enabled only while the window's rule says so
    Kind kind = Kind::Plain;
    bool ownedByApplication = false; // its action belongs to the application object, not the menu bar

    static const QList<MenuItem> &all();
    // The item named `name`, ignoring case; nullptr for an unknown name.
    static const MenuItem *find(const QString &name);
};
