#pragma once

#include <QHash>
#include <QIcon>
#include <QMimeDatabase>

// Icons of items as a file manager shows them: by the item's type, from the icon
// theme, with a painted page or folder where the theme has nothing. Icons are kept
// per type, since a list asks for one on every row.
class ItemIcons
{
public:
    QIcon iconFor(const QString &path);

private:
    QIcon themed(const QString &typeName, const QString &iconName, const QString &genericName,
                 const QIcon &fallback);

    QMimeDatabase m_types;
    QHash<QString, QIcon> m_byType;
};
