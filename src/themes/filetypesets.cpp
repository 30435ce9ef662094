/*
 * Matches file names against a set's extensions without regard to letter case. It also builds
 * chooser filters that list each extension in lower and upper case. The three sets are built once
 * on first use and returned by reference.
 */
#include "themes/filetypesets.h"

bool FileTypeSet::admits(const QString &fileName) const
{
    // An empty extension list admits any name, which is how all() accepts every file.
    if (extensions.isEmpty())
        return true;
    for (const QString &extension : extensions) {
        // Only the end of the name is compared, so "Photo.JPG" passes ".jpg".
        if (fileName.endsWith(extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

QString FileTypeSet::nameFilter() const
{
    if (extensions.isEmpty())
        return QString();
    QStringList patterns;
    for (const QString &extension : extensions) {
        patterns.append(QLatin1Char('*') + extension);
        // Both spellings are listed, e.g. application() gives "application (*.app *.APP *.desktop
        // *.DESKTOP)".
        patterns.append(QLatin1Char('*') + extension.toUpper());
    }
    return name + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

namespace FileTypeSets {

const FileTypeSet &application()
{
    // On Linux an application is a desktop entry as well as a bundle named ".app".
    static const FileTypeSet set{QStringLiteral("application"), {QStringLiteral(".app"), QStringLiteral(".desktop")}};
    // The function-local static is built on the first call, and its initialisation is thread-safe
    // in C++. The returned reference stays valid for the rest of the program.
    return set;
}

const FileTypeSet &image()
{
    static const FileTypeSet set{QStringLiteral("image"),
                                 {QStringLiteral(".png"), QStringLiteral(".jpg"), QStringLiteral(".tif"),
                                  QStringLiteral(".gif"), QStringLiteral(".tiff"), QStringLiteral(".jpeg"),
                                  QStringLiteral(".bmp"), QStringLiteral(".pict")}};
    return set;
}

const FileTypeSet &all()
{
    static const FileTypeSet set{QStringLiteral("all"), {}};
    return set;
}

} // namespace FileTypeSets
