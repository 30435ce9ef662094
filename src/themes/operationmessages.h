#pragma once

#include <QString>
#include <QStringList>

class Prompts;

// The messages the theme operations share.
namespace OperationMessages {

// `text` as the message, the copy's failure lines (the first few of them) below it.
void reportCopyFailures(Prompts &prompts, const QString &text, const QStringList &failures);
// The item got its new name, but the name inside its property list could not follow.
void reportPlistFailure(Prompts &prompts, const QString &bundle);
// Creates the user theme folder when it is missing; says so and answers false when it cannot.
bool makeUserThemeFolder(Prompts &prompts, const QString &userThemes);

} // namespace OperationMessages
