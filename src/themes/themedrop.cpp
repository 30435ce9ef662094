/*
 * Handles themes dropped on the user theme list. themesToInstall accepts a drop only when every
 * URL is a local theme folder outside the user folder. installThemes then runs installItem on each
 * theme in turn and marks the rest cancelled once one copy is cancelled. reportOutcomes turns all
 * the outcomes into one message, or into none when the user declined or cancelled everything.
 */
#include "themes/themedrop.h"

#include "platform/prompts.h"
#include "themes/installtheme.h"
#include "themes/operationmessages.h"
#include "themes/themelocations.h"

#include <QDir>
#include <QFileInfo>

namespace ThemeDrop {

namespace {

bool isInstallable(const QUrl &url, const QString &userThemesResolved)
{
    // Any non-local URL makes themesToInstall refuse the whole drop.
    if (!url.isLocalFile())
        return false;
    const QFileInfo item(QDir::cleanPath(url.toLocalFile()));
    // The item must bear a theme name and be a folder.
    if (!ThemeLocations::isThemeName(item.fileName()) || !item.isDir())
        return false;
    // A theme dropped where it already lies would only be installed again beside itself.
    return userThemesResolved.isEmpty() ||
           QFileInfo(item.absolutePath()).canonicalFilePath() != userThemesResolved;
}

// One line of the closing message for an item that was not installed.
QString notInstalledLine(const InstallOutcome &outcome)
{
    switch (outcome.end) {
    case InstallOutcome::End::Declined:
        return QStringLiteral("\"%1\" was not installed: a theme of that name is installed already.")
            .arg(outcome.name);
    case InstallOutcome::End::Cancelled:
        return QStringLiteral("\"%1\" was not installed: the install was cancelled.").arg(outcome.name);
    case InstallOutcome::End::Missing:
        return QStringLiteral("\"%1\" was not installed: it is no longer there.").arg(outcome.name);
    case InstallOutcome::End::Failed:
        // value(0) gives the first failure line, or an empty text when the copy recorded none.
        return QStringLiteral("\"%1\" was not installed. %2").arg(outcome.name, outcome.failures.value(0));
    case InstallOutcome::End::Installed:
        break;
    }
    return QString();
}

void reportOutcomes(Prompts &prompts, const QList<InstallOutcome> &outcomes, int dropped)
{
    QStringList installed;
    QStringList notInstalled;
    bool unasked = false; // something the user did not choose went wrong
    for (const InstallOutcome &outcome : outcomes) {
        if (outcome.end == InstallOutcome::End::Installed) {
            installed.append(outcome.installedAs == outcome.name
                                 ? QStringLiteral("\"%1\" was installed.").arg(outcome.name)
                                 : QStringLiteral("\"%1\" was installed as \"%2\".")
                                       .arg(outcome.name, outcome.installedAs));
            continue;
        }
        notInstalled.append(notInstalledLine(outcome));
        // Only Failed and Missing count as unasked; Declined and Cancelled came from the user's
        // own answers.
        unasked = unasked || outcome.end == InstallOutcome::End::Failed ||
                  outcome.end == InstallOutcome::End::Missing;
    }

    // A single successful drop gets the same short message as the Install button.
    if (dropped == 1 && installed.size() == 1) {
        prompts.message(QStringLiteral("Theme installed"));
        return;
    }
    // The user's own "Cancel" needs no message to confirm it.
    if (installed.isEmpty() && !unasked)
        return;
    // A single failed drop shows its failure lines the way the Install button does, instead of a
    // summary.
    if (dropped == 1 && outcomes.first().end == InstallOutcome::End::Failed) {
        OperationMessages::reportCopyFailures(prompts, QStringLiteral("The theme could not be installed."),
                                              outcomes.first().failures);
        return;
    }

    // With 3 themes dropped, 2 installed and 1 declined, the text is "2 of 3 themes installed".
    QString text;
    if (installed.isEmpty())
        text = QStringLiteral("No theme was installed.");
    else if (notInstalled.isEmpty())
        text = QStringLiteral("%1 themes installed").arg(installed.size());
    else
        text = QStringLiteral("%1 of %2 themes installed").arg(installed.size()).arg(dropped);
    // A drop of hundreds of themes must still give a box that fits the screen.
    constexpr int shown = 12;
    // The lines for themes not installed come first; with 20 lines, 12 are kept and "... and 8
    // more." follows.
    QStringList lines = notInstalled + installed;
    if (lines.size() > shown) {
        const qsizetype more = lines.size() - shown;
        lines = lines.mid(0, shown);
        lines.append(QStringLiteral("... and %1 more.").arg(more));
    }
    prompts.message(text, lines.join(QLatin1Char('\n')));
}

} // namespace

QStringList themesToInstall(const QList<QUrl> &urls, const QString &userThemes)
{
    // canonicalFilePath is empty when the user folder does not exist yet, and isInstallable then
    // accepts any theme folder.
    const QString userThemesResolved = QFileInfo(userThemes).canonicalFilePath();
    QStringList themes;
    for (const QUrl &url : urls) {
        // One unsuitable URL refuses the whole drop rather than installing the rest.
        if (!isInstallable(url, userThemesResolved))
            return {};
        themes.append(QDir::cleanPath(url.toLocalFile()));
    }
    return themes;
}

ThemeRefresh installThemes(Prompts &prompts, CopyRunner &copies, const QString &userThemes,
                           const QStringList &themes)
{
    if (themes.isEmpty() || !OperationMessages::makeUserThemeFolder(prompts, userThemes))
        return ThemeRefresh::Nothing;

    QList<InstallOutcome> outcomes;
    bool cancelled = false;
    for (const QString &theme : themes) {
        // After a cancel no copy is started; the remaining themes are recorded as cancelled so the
        // message still names them.
        if (cancelled) {
            InstallOutcome skipped;
            skipped.name = QFileInfo(theme).fileName();
            skipped.end = InstallOutcome::End::Cancelled;
            outcomes.append(skipped);
            continue;
        }
        outcomes.append(installItem(prompts, copies, userThemes, theme));
        cancelled = outcomes.last().end == InstallOutcome::End::Cancelled;
    }
    reportOutcomes(prompts, outcomes, int(themes.size()));

    // The user theme list is rebuilt when at least one theme was installed, whatever happened to
    // the others.
    for (const InstallOutcome &outcome : outcomes) {
        if (outcome.end == InstallOutcome::End::Installed)
            return ThemeRefresh::UserThemes;
    }
    return ThemeRefresh::Nothing;
}

} // namespace ThemeDrop
