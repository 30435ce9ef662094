#include "themes/themelocations.h"

#include "themes/caselesspath.h"

#include <QDir>
#include <QFileInfo>

namespace ThemeLocations {

QString themesFolder(const QString &rapidWeaver)
{
    return CaselessPath::resolve(rapidWeaver, QStringLiteral("Contents/Resources/Themes"));
}

QStringList shippedThemeFolders(const QString &rapidWeaver)
{
    const QString themes = themesFolder(rapidWeaver);
    QStringList folders;
    for (const char *version : {"3.5 Themes", "3.6 Themes", "4.0 Themes", "5.0 Themes"})
        folders.append(CaselessPath::child(themes, QLatin1String(version)));
    return folders;
}

QString installFolder(const QString &rapidWeaver)
{
    return CaselessPath::resolve(rapidWeaver, QStringLiteral("Contents/Resources/Install"));
}

std::optional<QList<FolderEntry>> shippedThemes(const QString &rapidWeaver)
{
    if (rapidWeaver.isEmpty() || !QFileInfo::exists(themesFolder(rapidWeaver)))
        return std::nullopt;

    QList<FolderEntry> rows;
    const QStringList folders = shippedThemeFolders(rapidWeaver);
    for (const QString &folder : folders) {
        if (!QFileInfo(folder).isDir())
            continue;
        const QFileInfoList infos = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
        QStringList names;
        names.reserve(infos.size());
        for (const QFileInfo &info : infos)
            names.append(info.fileName());
        for (const qsizetype index : FolderListing::nameOrder(names)) {
            const QFileInfo &info = infos.at(index);
            if (names.at(index).startsWith(QLatin1Char('.')))
                continue;
            QFileInfo item = info;
            if (info.isSymLink()) {
                // A link that leads nowhere names no item, so it gives no row.
                item = QFileInfo(info.symLinkTarget());
                if (!item.exists() || item.fileName().startsWith(QLatin1Char('.')))
                    continue;
            }
            rows.append({item.fileName(), item.absoluteFilePath(), false});
        }
    }
    // Stable, so a theme shipped in two version folders keeps its older copy first.
    FolderListing::sortByName(rows);
    return rows;
}

bool isThemeName(const QString &name)
{
    return name.endsWith(QLatin1String(".rwtheme"), Qt::CaseInsensitive);
}

bool isPluginName(const QString &name)
{
    return name.endsWith(QLatin1String(".rwplugin"), Qt::CaseInsensitive);
}

bool keptByThemeFilter(const QString &rowText, const QString &path)
{
    if (isPluginName(rowText))
        return false;
    // A theme stays whatever is on disk, so only the other rows need the file system.
    if (isThemeName(rowText))
        return true;
    const QFileInfo item(path);
    if (path.isEmpty() || !item.exists())
        return true;
    // isDir() follows a link, so a link to a folder of themes is kept like the folder itself.
    return item.isDir();
}

} // namespace ThemeLocations
