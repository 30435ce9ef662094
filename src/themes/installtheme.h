#pragma once

#include "themes/themerefresh.h"

#include <QString>
#include <optional>

class Prompts;

// The "Install" button: copies the selected item of the opened folder of themes
// (`selectedPath`, nullopt when no row is selected) into the user theme folder `userThemes`,
// which is created when missing. The copy is all or nothing and never replaces the installed
// item: when the name is taken the user may install under the next free name
// ("Ocean 2.rwtheme", its property list following) or cancel. "Theme installed" is said
// only when everything was copied. Answers the list to rebuild.
ThemeRefresh installTheme(Prompts &prompts, const QString &userThemes,
                          const std::optional<QString> &selectedPath);
