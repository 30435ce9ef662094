#pragma once

#include <QString>

// Gives the item at `from` the path `to` (same file system) without ever replacing an
// item that bears that path, not even one that appears during the call. A change of
// letter case only works on file systems that ignore case too. On failure `error`
// receives the system's reason.
bool renameNoReplace(const QString &from, const QString &to, QString *error = nullptr);
