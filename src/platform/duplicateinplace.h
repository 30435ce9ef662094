#pragma once

#include <QString>

// Copies the item beside itself under the Finder's duplicate name ("Ocean copy.rwtheme",
// then "Ocean copy 2.rwtheme", ...), never replacing or merging into anything.
// Answers the path of the copy, or "" when it could not be made whole; a failed copy
// leaves nothing behind.
QString duplicateInPlace(const QString &path);
