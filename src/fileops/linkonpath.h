#pragma once

#include <QString>

// A symbolic link met on the way down from a folder to an item inside it. The program
// writes nothing on its own through such a link: it may point anywhere, and a theme that
// came from elsewhere is outside input.
struct LinkOnPath
{
    QString link;   // the link's own path; empty when there is none on the way
    QString target; // where it points, as an absolute path

    bool found() const { return !link.isEmpty(); }

    // The first symbolic link among the parts of `item`'s path strictly below `root`,
    // the item itself included; `root` and the folders above it are not looked at. When
    // `item` does not lie below `root`, only the item itself is looked at. Parts that do
    // not exist end the walk: nothing below them can be a link.
    static LinkOnPath find(const QString &root, const QString &item);
};
