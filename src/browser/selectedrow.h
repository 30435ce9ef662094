#pragma once

#include "app/themelist.h"

#include <QImage>
#include <QSize>
#include <QString>

// What the selection rules need to know about the selected row of a theme list, read
// from the row and the disk before the rules decide what the window shows.
struct SelectedRow
{
    bool selected = false;
    QString name; // the text of column 0
    QString path; // the item's absolute path, from the path column
    bool exists = false;
    bool isFolder = false;
    // The picture the row would show, already decoded: a theme's preview, or for another
    // row the item itself. Null when there is none or it does not open as a picture.
    // A JPEG larger than it is shown, or very large, is decoded at a fraction of its size
    // (the preview only ever shrinks pictures to fit), so pictureSize, not picture.size(),
    // is its real size.
    QImage picture;
    QSize pictureSize;
    QString pictureFile; // the file `picture` was decoded from

    // A row is a theme by its name alone, whatever the item on disk is.
    bool isTheme() const;

    // Reads the row's item from the disk. Decodes only what `list` can show: the shipped
    // themes' list previews themes but never shows a file as a picture. `shownIn`, when
    // given, is the preview's size in device pixels: a JPEG is then decoded at the fewest
    // eighths of its size that still fill it.
    static SelectedRow probe(ThemeList list, const QString &name, const QString &path,
                             const QSize &shownIn = QSize());
    // A theme's preview: "preview_large.jpg" in its "Contents" folder, or only when that
    // does not exist, "preview.png"; "" when neither exists.
    static QString previewFile(const QString &themePath);
};
