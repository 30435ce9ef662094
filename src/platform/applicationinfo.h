#pragma once

#include <QIcon>
#include <QString>

// What the desktop knows about applications: the name and icon of a desktop entry
// and the default application for a type.
namespace ApplicationInfo {

// The entry's Name; "" when `entry` is not a desktop entry that loads.
QString desktopEntryName(const QString &entry);
// The entry's Icon from the icon theme or its own file; `fallback` when it names no
// icon we can find, and a null icon when the entry does not load.
QIcon desktopEntryIcon(const QString &entry, const QIcon &fallback);
// The path of the desktop entry that opens `mimeType` by default; "" when none.
QString defaultFor(const QString &mimeType);

} // namespace ApplicationInfo
