#pragma once

#include "themes/themerefresh.h"

#include <QString>
#include <QStringList>
#include <optional>

class CopyRunner;
class Prompts;

// How installing one item went.
struct InstallOutcome
{
    enum class End {
        Installed,
        Missing,  // the item is gone: nothing to say
        Declined, // its name is taken and the user chose not to install it under another
        Cancelled,
        Failed,
    };

    End end = End::Missing;
    QString name;        // the item's own name
    QString installedAs; // the name it got in the user theme folder
    QStringList failures;
};

// Copies `path` into the user theme folder `userThemes`, which must exist, with the copy run
// by `copies`. The copy is all or nothing and never replaces the installed item: when the name
// is taken the user may install under the next free name ("Ocean 2.rwtheme", its property
// list following) or decline. Says nothing of how it went, apart from a property list that
// could not follow the new name.
InstallOutcome installItem(Prompts &prompts, CopyRunner &copies, const QString &userThemes,
                           const QString &path);

// The "Install" button: installs the selected item of the opened folder of themes
// (`selectedPath`, nullopt when no row is selected) with installItem(), creating the user theme
// folder when it is missing. "Theme installed" is said only when everything was copied, the
// failures otherwise; a cancelled copy says nothing. Answers the list to rebuild.
ThemeRefresh installTheme(Prompts &prompts, CopyRunner &copies, const QString &userThemes,
                          const std::optional<QString> &selectedPath);
