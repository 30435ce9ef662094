#include "browser/selectionrules.h"

#include "browser/toolbarenabling.h"
#include "browser/toolbaritem.h"

#include <QDir>

namespace SelectionRules {

namespace {

using Image = SelectionOutcome::Image;

void showPicture(SelectionOutcome &out, const SelectedRow &row, const QString &prefix)
{
    out.image = Image::SelectedPicture;
    out.showCanvas = true;
    out.repaintCanvas = true;
    out.sizeLabel = sizeLabelText(prefix, row.pictureSize);
}

// The user's themes and the themes of an opened folder share their steps; the
// differences are marked where they occur.
SelectionOutcome editableSelection(const SelectedRow &row, bool openedFolder,
                                   const QString &applicationDataFolder)
{
    SelectionOutcome out;

    if (!row.selected) {
        out.toolbar.set({ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::duplicate,
                         ToolItems::saveAs},
                        false);
        if (openedFolder) {
            out.installEnabled = false;
            out.hideEditor = true;
        } else {
            out.image = Image::StartPicture;
            out.startTimer = true;
        }
    } else {
        out.toolbar.set({ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::saveAs}, true);
        out.toolbar.set(ToolItems::duplicate, openedFolder || row.isTheme());
        if (openedFolder) {
            out.installEnabled = true;
            out.hideEditor = true;
        }
        if (row.exists) {
            if (openedFolder)
                out.installEnabled = installAllowed(row.path, applicationDataFolder);
            else
                out.storeCurrentFile = row.path;
            // A plain folder keeps whatever the editor has attached: no commit, no load.
            if (!row.isTheme() && row.isFolder) {
                out.toolbar.merge(ToolbarEnabling::forOtherItem());
                out.image = Image::FolderPicture;
                out.showCanvas = true;
                out.repaintCanvas = true;
                out.sizeLabel = QString();
                out.hideEditor = true;
                return out;
            }
        }
        // The previous file's pending edits are written before another item is attached,
        // also when this row's item has vanished: left uncommitted, they would be lost
        // with the next load or written into the wrong item.
        out.commitText = true;
        out.hideEditor = true;
    }

    out.hideEditor = true;
    out.showSizeLabel = true;

    if (row.isTheme()) {
        out.toolbar.merge(ToolbarEnabling::forOtherItem());
        if (!row.picture.isNull()) {
            showPicture(out, row, imageSizePrefix);
            return out;
        }
        // No readable preview: the canvas keeps its picture and the label its text.
    } else {
        if (!openedFolder || row.exists)
            out.toolbar.merge(ToolbarEnabling::forPicture());
        out.showCanvas = true;
        if (row.exists && !row.picture.isNull()) {
            showPicture(out, row, actualImageSizePrefix);
            return out;
        }
    }

    // Whatever is neither a folder nor a picture is shown as text, whatever its suffix.
    if (row.exists && !row.isFolder) {
        out.toolbar.merge(ToolbarEnabling::forTextFile());
        out.sizeLabel = QString();
        out.loadText = row.path;
    }

    // Even a file that will not open, or a theme without a preview, becomes the
    // attached item; with nothing selected the attachment stays.
    if (row.selected)
        out.attach = row.path;
    return out;
}

bool isInside(const QString &path, const QString &folder)
{
    if (folder.isEmpty())
        return false;
    const QString cleanFolder = QDir::cleanPath(folder);
    const QString cleanPath = QDir::cleanPath(path);
    return cleanPath.compare(cleanFolder, Qt::CaseInsensitive) == 0 ||
           cleanPath.startsWith(cleanFolder + QLatin1Char('/'), Qt::CaseInsensitive);
}

} // namespace

QString sizeLabelText(const QString &prefix, const QSize &size)
{
    return prefix + QString::number(size.width()) + QLatin1String(" x ") + QString::number(size.height());
}

bool installAllowed(const QString &path, const QString &applicationDataFolder)
{
    // On macOS the application-data folder is "Application Support"; elsewhere it has
    // another name, so the folder itself is checked as well.
    return !path.contains(QLatin1String("Application Support"), Qt::CaseInsensitive) &&
           !isInside(path, applicationDataFolder);
}

SelectionOutcome shippedSelection(const SelectedRow &row)
{
    SelectionOutcome out;
    if (!row.selected) {
        out.toolbar.set({ToolItems::duplicate, ToolItems::saveAs}, false);
        return out;
    }
    out.toolbar.set({ToolItems::duplicate, ToolItems::saveAs}, true);
    out.hideEditor = true;
    if (row.exists) {
        out.showSizeLabel = true;
        // The item-editing buttons stay as they are: nothing here can be edited.
        if (row.isTheme() && !row.picture.isNull()) {
            showPicture(out, row, imageSizePrefix);
            return out;
        }
    }
    // Blank from the canvas's next repaint on; the label keeps its text.
    out.image = Image::Nothing;
    return out;
}

SelectionOutcome userSelection(const SelectedRow &row)
{
    return editableSelection(row, false, QString());
}

SelectionOutcome openedFolderSelection(const SelectedRow &row, const QString &applicationDataFolder)
{
    return editableSelection(row, true, applicationDataFolder);
}

FocusOutcome focusChange(ThemeList list, bool gained, Qt::FocusReason reason, ThemeList currentList)
{
    FocusOutcome out;
    // Qt takes the focus from the window whenever a dialog, a menu or another window
    // comes in front, and gives it back when it goes. To the user the list never lost
    // it, so its selection stays. A list that gets the focus that way without being
    // the current list (the window's first activation) is a real change, though.
    const bool windowChange = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                              reason == Qt::MenuBarFocusReason;
    if (windowChange && (!gained || list == currentList))
        return out;

    switch (list) {
    case ThemeList::Shipped:
        if (gained) {
            out.currentList = ThemeList::Shipped;
            out.editorReadOnly = true;
            out.clearSelection = ThemeList::User;
            out.toolbarAfterwards.set({ToolItems::reveal, ToolItems::rename, ToolItems::remove,
                                       ToolItems::editText, ToolItems::editPicture,
                                       ToolItems::replacePicture},
                                      false);
        } else {
            // The shipped themes and the user's themes never both keep a selection.
            out.clearSelection = ThemeList::Shipped;
        }
        break;
    case ThemeList::User:
    case ThemeList::OpenedFolder:
        if (gained) {
            out.currentList = list;
            out.editorReadOnly = false;
            // The focus moved on from the shipped list while another window was in front
            // (the folder chooser): the loss it had then was the dialog's, and only now
            // turns out to be real.
            if (windowChange && currentList == ThemeList::Shipped)
                out.clearSelection = ThemeList::Shipped;
        }
        break;
    case ThemeList::None:
        break;
    }
    return out;
}

} // namespace SelectionRules
