#pragma once

#include "app/themelist.h"
#include "themes/themerefresh.h"

#include <QString>

class CopyRunner;
class PlatformServices;
class Prompts;

// The "Duplicate" command on the selected item `path` of `list`. A shipped theme is
// copied into the user theme folder `userThemes` as "<name> copy.rwtheme"; any other item is
// duplicated beside itself by the platform. The copy never replaces anything: a taken
// name gives "<name> copy 2.rwtheme" and so on, and the copy's property list names the
// theme exactly as the copy's bundle is named. The copy is run by `copies`; a cancelled one
// leaves nothing and says nothing. Failures are reported in a message. Answers the list to
// rebuild (nothing is selected afterwards).
ThemeRefresh duplicateTheme(Prompts &prompts, PlatformServices &platform, CopyRunner &copies,
                            const QString &userThemes, ThemeList list, const QString &path);
