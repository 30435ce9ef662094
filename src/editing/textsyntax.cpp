/*
 * Maps a path to its TextSyntax by its last suffix, compared in lower case, so "Main.CSS" is Css
 * and "notes" or "page.php" fall to Plain.
 */
#include "editing/textsyntax.h"

#include <QFileInfo>

TextSyntax textSyntaxFor(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"css")
        return TextSyntax::Css;
    if (suffix == u"html" || suffix == u"htm")
        return TextSyntax::Html;
    if (suffix == u"js")
        return TextSyntax::JavaScript;
    if (suffix == u"plist" || suffix == u"xml")
        return TextSyntax::Xml;
    return TextSyntax::Plain;
}
