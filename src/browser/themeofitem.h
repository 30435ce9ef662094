#pragma once

#include <QString>

// The theme an item of an editable list belongs to: the outermost folder named like a theme on
// the way from the list's folder down to the item, the item itself included; "" when the item
// lies in no theme or outside the list's folder.
QString themeOfItem(const QString &listRoot, const QString &itemPath);
