#pragma once

#include <QString>

struct MenuState;

// The main window's rule for its menu items, evaluated each time the menus are about
// to be shown and again before a menu command runs.
namespace MenuEnabling {

// Whether the item named `item` (any case) is enabled in `state`. Items with automatic
// enabling are always on; an unknown name is off.
bool isEnabled(const QString &item, const MenuState &state);

} // namespace MenuEnabling
