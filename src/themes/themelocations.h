#pragma once

#include "themes/folderlisting.h"

#include <QStringList>

#include <optional>

// Where themes live inside a RapidWeaver application bundle, and the rule that keeps only themes
// and plain folders in a theme list. The user's own theme folder is SystemFolders::userThemes.
namespace ThemeLocations {

// "Contents/Resources/Themes" inside the bundle at `rapidWeaver`.
QString themesFolder(const QString &rapidWeaver);
// The version folders of shipped themes, oldest first.
QStringList shippedThemeFolders(const QString &rapidWeaver);
// "Contents/Resources/Install", the older place of the shipped themes.
QString installFolder(const QString &rapidWeaver);

// The shipped list's rows: every item of the version folders (links resolved to what they point
// at, dot-names skipped), sorted by name; no value when the bundle has no "Themes" folder at all,
// in which case the list keeps what it shows.
std::optional<QList<FolderEntry>> shippedThemes(const QString &rapidWeaver);

bool isThemeName(const QString &name);  // ends in ".rwtheme", any case
bool isPluginName(const QString &name); // ends in ".rwplugin", any case

// Whether a top-level row survives the theme-list filter: add-on bundles go, and so do existing
// items that are neither themes nor folders. A row whose item cannot be found stays.
bool keptByThemeFilter(const QString &rowText, const QString &path);

} // namespace ThemeLocations
