#pragma once

#include <QString>

class CopyProgress;

// Copies the item beside itself under the Finder's duplicate name ("Ocean copy.rwtheme",
// then "Ocean copy 2.rwtheme", ...), never replacing or merging into anything.
// Answers the path of the copy, or "" when it could not be made whole; a failed copy
// leaves nothing behind. The copy reports to `progress` when given, and a cancel leaves
// nothing behind either.
QString duplicateInPlace(const QString &path, CopyProgress *progress = nullptr);
