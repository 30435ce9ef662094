#pragma once

#include <QString>

// Names for a new item beside others, never one that is taken. The suffix is the
// part from the name's last "." on ("Ocean.rwtheme" -> ".rwtheme"); a leading "."
// does not start a suffix (".htaccess" has none).

// The name a duplicate gets: "Ocean copy.rwtheme", then "Ocean copy 2.rwtheme",
// "Ocean copy 3.rwtheme", ... the first that is free in `folder`.
QString freeCopyName(const QString &folder, const QString &fileName);

// `fileName` itself when it is free in `folder`, else "Ocean 2.rwtheme",
// "Ocean 3.rwtheme", ...
QString freeNumberedName(const QString &folder, const QString &fileName);
