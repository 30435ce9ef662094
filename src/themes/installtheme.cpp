/*
 * Installs one theme item into the user theme folder and runs the Install button around it.
 * installItem picks a free name, asks before using a numbered one, runs the all-or-nothing copy
 * through the CopyRunner, and renames the property list when the name changed. It reports only a
 * property list failure. installTheme checks the selection, makes sure the folder exists, then
 * turns the outcome into a message and the list to rebuild.
 */
#include "themes/installtheme.h"

#include "fileops/copyprogress.h"
#include "fileops/copyrunner.h"
#include "fileops/freename.h"
#include "fileops/stagedcopy.h"
#include "platform/prompts.h"
#include "themes/operationmessages.h"
#include "themes/themelocations.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Any answer other than the action button counts as declining, so closing the question does not
// install.
bool acceptsFreeName(Prompts &prompts, const QString &name, const QString &freeName)
{
    Question question;
    question.message = QStringLiteral("\"%1\" is already installed.").arg(name);
    question.explanation =
        QStringLiteral("Install this theme as \"%1\"? The installed one stays as it is.").arg(freeName);
    question.actionButton = QStringLiteral("Install");
    question.cancelButton = QStringLiteral("Cancel");
    return prompts.ask(question) == Answer::Action;
}

} // namespace

InstallOutcome installItem(Prompts &prompts, CopyRunner &copies, const QString &userThemes,
                           const QString &path)
{
    InstallOutcome outcome;
    // Cleaning first drops a trailing slash, so "/x/Ocean.rwtheme/" still yields the file name
    // "Ocean.rwtheme".
    const QFileInfo item(QDir::cleanPath(path));
    outcome.name = item.fileName();
    // The outcome keeps its default end, Missing, so callers treat a vanished item as needing no
    // message.
    if (path.isEmpty() || !item.exists())
        return outcome;

    const QString name = item.fileName();
    outcome.installedAs = freeNumberedName(userThemes, name);
    // The question appears only when freeNumberedName gave something other than the item's own
    // name.
    if (outcome.installedAs != name && !acceptsFreeName(prompts, name, outcome.installedAs)) {
        outcome.end = InstallOutcome::End::Declined;
        return outcome;
    }

    QString installed;
    const CopyRunner::End copyEnd = copies.run(name, [&](CopyProgress &progress) {
        installed =
            copyIntoPlace(item.filePath(), userThemes, outcome.installedAs, &outcome.failures, &progress);
    });
    // An empty result means nothing was installed; the runner's end tells a user cancel from a
    // failure.
    if (installed.isEmpty()) {
        outcome.end = copyEnd == CopyRunner::End::Cancelled ? InstallOutcome::End::Cancelled
                                                            : InstallOutcome::End::Failed;
        return outcome;
    }
    outcome.end = InstallOutcome::End::Installed;
    // A bundle that is a link is installed as a link: its property list is the original's.
    if (outcome.installedAs != name && ThemeLocations::isThemeName(outcome.installedAs) &&
        !QFileInfo(installed).isSymLink() &&
        ThemePlist::doRenamePlist(installed, ThemePlist::themeName(name),
                                  ThemePlist::themeName(outcome.installedAs)) == ThemePlist::Edit::Failed)
        OperationMessages::reportPlistFailure(prompts, installed);
    // A property list failure is only reported; the outcome stays Installed because the bundle is
    // in place.
    return outcome;
}

ThemeRefresh installTheme(Prompts &prompts, CopyRunner &copies, const QString &userThemes,
                          const std::optional<QString> &selectedPath)
{
    if (!selectedPath) {
        prompts.message(QStringLiteral("Please select a theme in the list."));
        return ThemeRefresh::Nothing;
    }
    if (!OperationMessages::makeUserThemeFolder(prompts, userThemes))
        return ThemeRefresh::Nothing;

    const InstallOutcome outcome = installItem(prompts, copies, userThemes, *selectedPath);
    // Only Installed asks for the user theme list to be rebuilt; Missing, Declined and Cancelled
    // end silently.
    switch (outcome.end) {
    case InstallOutcome::End::Installed:
        prompts.message(QStringLiteral("Theme installed"));
        return ThemeRefresh::UserThemes;
    case InstallOutcome::End::Failed:
        OperationMessages::reportCopyFailures(prompts, QStringLiteral("The theme could not be installed."),
                                              outcome.failures);
        break;
    case InstallOutcome::End::Missing:
    case InstallOutcome::End::Declined:
    case InstallOutcome::End::Cancelled:
        break;
    }
    return ThemeRefresh::Nothing;
}
