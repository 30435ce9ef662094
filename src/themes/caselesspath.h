#pragma once

#include <QString>

// Theme bundles come from case-insensitive disks, so "contents" or "Preview_Large.JPG" stand for
// the names RapidWeaver writes. These find the items of a bundle by name in any letter case.
namespace CaselessPath {

// The path of `folder`'s child named `name` in any letter case: the exact name when such an
// item is there, else another spelling (the first in UTF-16 order, so always the same one), else
// `name` as given, so that the path still says what was looked for.
QString child(const QString &folder, const QString &name);

// The same for each "/"-separated step of `relativePath` in turn.
QString resolve(const QString &folder, const QString &relativePath);

} // namespace CaselessPath
