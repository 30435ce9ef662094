#include "themes/installtheme.h"

#include "fileops/freename.h"
#include "fileops/stagedcopy.h"
#include "platform/prompts.h"
#include "themes/operationmessages.h"
#include "themes/themelocations.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFileInfo>

namespace {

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

ThemeRefresh installTheme(Prompts &prompts, const QString &userThemes,
                          const std::optional<QString> &selectedPath)
{
    if (!selectedPath) {
        prompts.message(QStringLiteral("Please select a theme in the list."));
        return ThemeRefresh::Nothing;
    }
    if (!OperationMessages::makeUserThemeFolder(prompts, userThemes))
        return ThemeRefresh::Nothing;
    const QFileInfo item(QDir::cleanPath(*selectedPath));
    if (selectedPath->isEmpty() || !item.exists())
        return ThemeRefresh::Nothing;

    const QString name = item.fileName();
    const QString installName = freeNumberedName(userThemes, name);
    if (installName != name && !acceptsFreeName(prompts, name, installName))
        return ThemeRefresh::Nothing;

    QStringList failures;
    const QString installed = copyIntoPlace(item.filePath(), userThemes, installName, &failures);
    if (installed.isEmpty()) {
        OperationMessages::reportCopyFailures(prompts, QStringLiteral("The theme could not be installed."), failures);
        return ThemeRefresh::Nothing;
    }
    // A bundle that is a link is installed as a link: its property list is the original's.
    if (installName != name && ThemeLocations::isThemeName(installName) &&
        !QFileInfo(installed).isSymLink() &&
        ThemePlist::doRenamePlist(installed, ThemePlist::themeName(name),
                                  ThemePlist::themeName(installName)) == ThemePlist::Edit::Failed)
        OperationMessages::reportPlistFailure(prompts, installed);
    prompts.message(QStringLiteral("Theme installed"));
    return ThemeRefresh::UserThemes;
}
