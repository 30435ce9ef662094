#pragma once

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// One child of a folder as the theme lists show it.
struct FolderEntry
{
    QString name;
    QString path;          // absolute; for a symbolic link, the link itself
    bool isFolder = false; // a real directory; a link to one is not (it lists as a plain row)
};

// How a folder's children are enumerated for the lists. Linux hands out directory entries in no
// useful order, so children come sorted by name ignoring case, which keeps every list stable and
// readable; an item is invisible when its name begins with "." or the folder's ".hidden" file
// (the desktop convention) names it.
namespace FolderListing {

// The visible children of `folder`, in list order; empty for anything that is not a readable folder.
QList<FolderEntry> children(const QString &folder);

// The names the folder's ".hidden" file lists, one per line.
QSet<QString> hiddenNames(const QString &folder);

// The order of rows: by name ignoring case; names equal but for case keep a fixed order.
bool nameLessThan(const QString &a, const QString &b);

// The indexes of `names` in the order of nameLessThan; equal names keep their order. Faster than
// sorting with nameLessThan, which folds both names in every comparison.
QList<qsizetype> nameOrder(const QStringList &names);
// Puts the entries in the order of their names, the same way.
void sortByName(QList<FolderEntry> &entries);

} // namespace FolderListing
