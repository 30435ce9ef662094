#pragma once

#include <QString>

// Stored paths (preference values) become items again only when they are absolute:
// a relative text would silently resolve against whatever the current folder is.
bool canNameItem(const QString &path);

// True when the path names an item that is there now (a symlink counts by its target).
bool itemExists(const QString &path);

// True when `path` is `item` itself or lies anywhere inside it, by their texts alone.
bool isWithinItem(const QString &path, const QString &item);

// Where `path` is once the item at `oldPath` (it, or a folder above it) bears the path
// `newPath`; `path` unchanged when it lies elsewhere.
QString pathAfterRename(const QString &path, const QString &oldPath, const QString &newPath);
