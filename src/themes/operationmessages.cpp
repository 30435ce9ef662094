/*
 * Message helpers shared by the theme operations: copy failure lists, property list failures, and
 * creating the user theme folder.
 */
#include "themes/operationmessages.h"

#include "platform/prompts.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFileInfo>

namespace OperationMessages {

void reportCopyFailures(Prompts &prompts, const QString &text, const QStringList &failures)
{
    // A tree of thousands of unreadable files must still give a box that fits the screen.
    constexpr int shown = 10;
    // With 25 failures, the first 10 are shown followed by "... and 15 more."
    QStringList lines = failures.mid(0, shown);
    if (failures.size() > shown)
        lines.append(QStringLiteral("... and %1 more.").arg(failures.size() - shown));
    prompts.message(text, lines.join(QLatin1Char('\n')));
}

void reportPlistFailure(Prompts &prompts, const QString &bundle)
{
    prompts.message(QStringLiteral("The theme's name inside its property list could not be changed."),
                    QDir::toNativeSeparators(ThemePlist::propertyListPath(bundle)));
}

bool makeUserThemeFolder(Prompts &prompts, const QString &userThemes)
{
    // An empty path is refused; an existing folder is accepted as it is, otherwise mkpath creates
    // it along with any missing parents.
    if (!userThemes.isEmpty() && (QFileInfo(userThemes).isDir() || QDir().mkpath(userThemes)))
        return true;
    prompts.message(QStringLiteral("The folder for your themes could not be created."),
                    QDir::toNativeSeparators(userThemes));
    return false;
}

} // namespace OperationMessages
