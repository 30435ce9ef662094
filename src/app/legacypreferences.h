#pragma once

#include <QString>

// The name a former version of the program gave its preferences file.
inline const QString legacyPreferencesFileName = QStringLiteral("Pellhaven Preferences");

// Gives a "Pellhaven Preferences" item in `preferencesFolder` the current name
// "Lumbrook Preferences". Nothing happens when there is no legacy item or when an
// item of the current name exists already; both then stay as they are. True when
// the rename was made.
bool renameLegacyPreferences(const QString &preferencesFolder);
