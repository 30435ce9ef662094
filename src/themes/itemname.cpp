/*
 * Checks a name the user typed, giving the message to show or an empty string.
 */
#include "themes/itemname.h"

QString nameRefusal(const QString &typed)
{
    if (typed.isEmpty())
        return QStringLiteral("Please enter a name.");
    // A NUL character gets the same message as "/".
    if (typed == QLatin1String(".") || typed == QLatin1String("..") || typed.contains(QLatin1Char('/'))
        || typed.contains(QChar(0)))
        return QStringLiteral("A name cannot be \".\" or \"..\" and cannot contain \"/\".");
    return QString();
}
