#pragma once

#include "fileops/linkonpath.h"

#include <QString>

// Where the program stops writing into a theme on its own: at a symbolic link inside the
// theme. Links are looked for from the theme's own folder down, so a theme bundle that is
// itself a link in the user's folder (the user's own arrangement) stays editable, while
// "Contents", a file or a folder inside it that is a link is never written through.
namespace ThemeLinks {

// The folder that links are looked for below: the theme bundle that holds `item` (the
// first "*.rwtheme" part of its path below `listRoot`), or `listRoot` itself for a loose
// item. Without a `listRoot`, the first "*.rwtheme" part anywhere in the path, or else the
// item's own folder.
QString checkedFrom(const QString &listRoot, const QString &item);

// The first link on the way from checkedFrom() down to `item`, the item included.
LinkOnPath linkTo(const QString &listRoot, const QString &item);

} // namespace ThemeLinks
