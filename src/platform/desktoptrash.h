#pragma once

#include <QString>

namespace DesktopTrash {

// Moves the item to the desktop's trash by the freedesktop Trash rules (the home
// trash in the user's data folder, a ".Trash-<uid>" folder on other mounts, never a
// copy across file systems). True when the item is in the trash; on any failure the item
// is where it was.
bool moveToTrash(const QString &path);

} // namespace DesktopTrash
