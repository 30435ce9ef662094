#pragma once

#include <QString>

// Stored paths (preference values) become items again only when they are absolute:
// a relative text would silently resolve against whatever the current folder is.
bool canNameItem(const QString &path);

// True when the path names an item that is there now (a symlink counts by its target).
bool itemExists(const QString &path);
