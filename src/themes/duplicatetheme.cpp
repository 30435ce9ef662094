/*
 * Carries out the Duplicate command according to the list the item came from. A shipped theme is
 * copied into the user theme folder under a numbered copy name; anything else is duplicated beside
 * itself by the platform. Both copies run through CopyRunner, which hands a CopyProgress to the
 * copying closure. Afterwards an empty copy path means failure, unless the run ended cancelled,
 * which stays silent. A successful copy then has its property list renamed so its theme name
 * follows the new bundle name.
 */
#include "themes/duplicatetheme.h"

#include "fileops/copyprogress.h"
#include "fileops/copyrunner.h"
#include "fileops/freename.h"
#include "fileops/stagedcopy.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/operationmessages.h"
#include "themes/themelocations.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The copy's property list takes the copy's own theme name, from the original's.
void nameCopy(Prompts &prompts, const QString &copy, const QString &originalName)
{
    // A bundle that is a link is copied as a link: its property list is the original's.
    if (QFileInfo(copy).isSymLink())
        return;
    // The new theme name comes from the copy's bundle name, e.g. "Ocean copy 2.rwtheme" gives
    // "Ocean copy 2". A failed edit is reported, but the copy stays.
    if (ThemePlist::doRenamePlist(copy, originalName, ThemePlist::themeName(QFileInfo(copy).fileName()))
        == ThemePlist::Edit::Failed)
        OperationMessages::reportPlistFailure(prompts, copy);
}

void duplicateShipped(Prompts &prompts, CopyRunner &copies, const QString &folder, const QString &path,
                      const QString &themeName)
{
    // Returns before copying when the user theme folder cannot be had.
    if (!OperationMessages::makeUserThemeFolder(prompts, folder))
        return;
    // The last 8 characters go whatever they are, so a file "styles.css" becomes
    // "st copy.rwtheme": every copy made from the shipped list is named as a theme.
    const QString name = freeNumberedName(folder, themeName + QLatin1String(" copy.rwtheme"));
    QStringList failures;
    QString copy;
    // The closure runs inside copies.run and fills `copy` and `failures` by reference, so both are
    // read only after run returns.
    const CopyRunner::End end = copies.run(QFileInfo(path).fileName(), [&](CopyProgress &progress) {
        copy = copyIntoPlace(path, folder, name, &failures, &progress);
    });
    if (copy.isEmpty()) {
        // A cancel leaves `copy` empty too. The end state tells the two cases apart, and only a
        // real failure is reported.
        if (end != CopyRunner::End::Cancelled)
            OperationMessages::reportCopyFailures(
                prompts, QStringLiteral("The item could not be duplicated."), failures);
        return;
    }
    // The original's theme name is passed so the property list can be changed from it to the
    // copy's name.
    nameCopy(prompts, copy, themeName);
}

void duplicateInPlace(Prompts &prompts, PlatformServices &platform, CopyRunner &copies, const QString &path,
                      const QString &themeName)
{
    QString copy;
    const CopyRunner::End end = copies.run(QFileInfo(path).fileName(), [&](CopyProgress &progress) {
        copy = platform.duplicateBesideItself(path, &progress);
    });
    if (copy.isEmpty()) {
        if (end != CopyRunner::End::Cancelled)
            prompts.message(QStringLiteral("The item could not be duplicated."),
                            QDir::toNativeSeparators(path));
        return;
    }
    // Only a copy whose name reads as a theme has its property list renamed. Any other duplicated
    // item is left exactly as copied.
    if (ThemeLocations::isThemeName(QFileInfo(copy).fileName()))
        nameCopy(prompts, copy, themeName);
}

} // namespace

ThemeRefresh duplicateTheme(Prompts &prompts, PlatformServices &platform, CopyRunner &copies,
                            const QString &userThemes, ThemeList list, const QString &path)
{
    const QFileInfo item(QDir::cleanPath(path));
    // A missing item, including a link whose target is gone, answers Nothing without a message.
    if (path.isEmpty() || !item.exists())
        return ThemeRefresh::Nothing;
    const QString themeName = ThemePlist::themeName(item.fileName());

    switch (list) {
    // A copy into the user folder, whether from a shipped or a user theme, rebuilds every theme
    // list. A copy in an opened folder rebuilds only that folder. The refresh is answered even
    // when the copy failed.
    case ThemeList::Shipped:
        duplicateShipped(prompts, copies, userThemes, item.filePath(), themeName);
        return ThemeRefresh::AllThemes;
    case ThemeList::User:
        duplicateInPlace(prompts, platform, copies, item.filePath(), themeName);
        return ThemeRefresh::AllThemes;
    case ThemeList::OpenedFolder:
        duplicateInPlace(prompts, platform, copies, item.filePath(), themeName);
        return ThemeRefresh::OpenedFolder;
    case ThemeList::None:
        break;
    }
    return ThemeRefresh::Nothing;
}
