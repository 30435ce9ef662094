#pragma once

#include <QByteArray>
#include <QString>

// Keeps the display name inside a theme's "Contents/Theme.plist" in step with the
// bundle's name. The file is never parsed: the name is swapped in its bytes, so
// everything else in it (declaration, indentation, line endings, stray bytes) stays.
namespace ThemePlist {

enum class Edit {
    NoPropertyList, // the bundle has no "Contents/Theme.plist": nothing to do
    Unchanged,      // no run matched, or the new name equals the old: nothing written
    Written,
    Failed,      // the file could not be read or written; it is as it was
    ThroughLink, // "Contents" or "Theme.plist" is a symbolic link: left alone, as it may
                 // lead out of the bundle
};

// The bundle's name less its last 8 characters (".rwtheme"), whatever they are.
QString themeName(const QString &bundleName);
QString propertyListPath(const QString &bundle);

// Every run "<string>", oldName, "</string>" of `content` becomes "<string>", newName,
// "</string>". Runs are found from left to right without regard to letter case and never
// overlap; `newName` is XML-escaped as it goes in, so an "&", "<" or ">" of `oldName` is
// also found written as "&amp;", "&lt;" or "&gt;". `replaced` receives the number of runs.
QByteArray replaceName(const QByteArray &content, const QString &oldName, const QString &newName,
                       int *replaced = nullptr);

Edit doRenamePlist(const QString &bundle, const QString &oldName, const QString &newName);
// The bundle's own theme name becomes that name followed by " copy".
Edit doPlist(const QString &bundle);

} // namespace ThemePlist
