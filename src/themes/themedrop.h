#pragma once

#include "themes/themerefresh.h"

#include <QList>
#include <QStringList>
#include <QUrl>

class CopyRunner;
class Prompts;

// Themes dropped from a file manager onto the list of the user's themes.
namespace ThemeDrop {

// The themes a drop of `urls` installs into `userThemes`: every one must be a local
// ".rwtheme" folder that is not already in that folder. Anything else in the drop makes it
// refused as a whole, and the answer is empty.
QStringList themesToInstall(const QList<QUrl> &urls, const QString &userThemes);

// Installs `themes` one after the other with the Install button's rules (the question on a
// taken name included), then says in one message what was installed and what was not. A
// cancelled copy leaves the rest uninstalled. Answers the list to rebuild.
ThemeRefresh installThemes(Prompts &prompts, CopyRunner &copies, const QString &userThemes,
                           const QStringList &themes);

} // namespace ThemeDrop
