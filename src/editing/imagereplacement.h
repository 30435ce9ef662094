#pragma once

#include "app/themelist.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class Prompts;
class PlatformServices;

// Puts another picture in place of a theme's image, keeping the old file beside it
// as "<stem>_original<extension>" and, on request, scaling the new picture to the
// old one's size. The file the user picked or dropped is only ever read.
class ImageReplacement
{
public:
    // What the window has to do once the flow has ended.
    enum class FollowUp {
        None,           // nothing changed (cancelled, refused, failed, or nothing to do)
        RepaintPreview, // no row was selected: the preview is painted again
        ReselectRow,    // the picture was kept unscaled: `reloadSelectedUserRow`, then select the same row again
        RefreshFolder,  // the picture was scaled: `reselectReplacedPicture(folder, name)`
    };

    struct Outcome
    {
        FollowUp followUp = FollowUp::None;
        bool replaced = false;
        QString imagePath; // the image that now shows the new picture (its path is unchanged)
        QString folder;    // the image folder, for `reselectReplacedPicture`
        QString name;      // the image's name, for `reselectReplacedPicture`
    };

    // `listRoot` is the folder of themes the image was listed from. A picture reached
    // through a symbolic link inside its theme (or, loose in that folder, below it) is
    // never replaced.
    ImageReplacement(Prompts &prompts, PlatformServices &platform, const QString &listRoot = QString());

    // The toolbar's "Replace": `oldImage` is the stored path of the current list's
    // selected row, "" when no row is selected. Asks for the replacement file.
    Outcome replaceImage(const QString &oldImage);

    // A drop on the preview while `list` is the current list. Drops are taken only from the
    // user's themes, and only for a file of the "image" set.
    Outcome dropObject(ThemeList list, const QString &oldImage, const QList<QUrl> &urls);
    // Whether the preview should accept such a drag at all (for its drag-enter event).
    static bool acceptsDrop(ThemeList list, const QList<QUrl> &urls);

    // The name the old picture is kept under: the part before the first ".", then
    // "_original", then "." and the second "."-separated field ("bg.png" gives
    // "bg_original.png", "header.main.jpg" gives "header_original.main").
    static QString backupName(const QString &imageName);

    // The two searches of `reselectReplacedPicture` over the list's rows in display order.
    // The row to collapse and expand again: the first whose path is `folder` (case
    // ignored), or -1.
    static int folderRow(const QStringList &rowPaths, const QString &folder);
    // After that refresh: from `start` on (0 when no folder row matched), the first
    // row whose text is `name` (case ignored), or -1 to leave the selection as it is.
    static int nameRow(const QStringList &rowTexts, int start, const QString &name);

private:
    Outcome nothingSelected();
    // The steps shared by both gestures, once the replacement file is known.
    Outcome replaceWith(const QString &oldImage, const QString &replacement);
    bool isUsableImage(const QString &oldImage) const;
    // Tells the user and answers true when the picture lies beyond a link.
    bool refuseLinked(const QString &oldImage);

    Prompts &m_prompts;
    PlatformServices &m_platform;
    QString m_listRoot;
};
