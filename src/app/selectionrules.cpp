#include "app/selectionrules.h"

#include "app/toolbarenabling.h"
#include "app/toolbaritem.h"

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
SelectionOutcome editableListChange(const SelectedRow &row, bool uninstalled,
                                    const QString &applicationDataFolder)
{
    SelectionOutcome out;

    if (!row.selected) {
        out.toolbar.set({ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::duplicate,
                         ToolItems::saveAs},
                        false);
        if (uninstalled) {
            out.installEnabled = false;
            out.hideEditor = true;
        } else {
            out.image = Image::StartPicture;
            out.startTimer = true;
        }
    } else {
        out.toolbar.set({ToolItems::reveal, ToolItems::rename, ToolItems::remove, ToolItems::saveAs}, true);
        out.toolbar.set(ToolItems::duplicate, uninstalled || row.isTheme());
        if (uninstalled) {
            out.installEnabled = true;
            out.hideEditor = true;
        }
        if (row.exists) {
            if (uninstalled)
                out.installEnabled = installAllowed(row.path, applicationDataFolder);
            else
                out.storeCurrentFile = row.path;
            // A plain folder keeps whatever the editor has attached: no commit, no load.
            if (!row.isTheme() && row.isFolder) {
                out.toolbar.merge(ToolbarEnabling::doOtherButtons());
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
        out.toolbar.merge(ToolbarEnabling::doOtherButtons());
        if (!row.picture.isNull()) {
            showPicture(out, row, imageSizePrefix);
            return out;
        }
        // No readable preview: the canvas keeps its picture and the label its text.
    } else {
        if (!uninstalled || row.exists)
            out.toolbar.merge(ToolbarEnabling::doImageButtons());
        out.showCanvas = true;
        if (row.exists && !row.picture.isNull()) {
            showPicture(out, row, actualImageSizePrefix);
            return out;
        }
    }

    // Whatever is neither a folder nor a picture is shown as text, whatever its suffix.
    if (row.exists && !row.isFolder) {
        out.toolbar.merge(ToolbarEnabling::doTextButtons());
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

SelectionOutcome listBox1Change(const SelectedRow &row)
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

SelectionOutcome listBox2Change(const SelectedRow &row)
{
    return editableListChange(row, false, QString());
}

SelectionOutcome uninstalledListChange(const SelectedRow &row, const QString &applicationDataFolder)
{
    return editableListChange(row, true, applicationDataFolder);
}

FocusOutcome focusChange(ThemeListId list, bool gained, Qt::FocusReason reason, ThemeListId theBox)
{
    FocusOutcome out;
    // Qt takes the focus from the window whenever a dialog, a menu or another window
    // comes in front, and gives it back when it goes. To the user the list never lost
    // it, so its selection stays. A list that gets the focus that way without being
    // the current list (the window's first activation) is a real change, though.
    const bool windowChange = reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
                              reason == Qt::MenuBarFocusReason;
    if (windowChange && (!gained || list == theBox))
        return out;

    switch (list) {
    case ThemeListId::ListBox1:
        if (gained) {
            out.theBox = ThemeListId::ListBox1;
            out.editorReadOnly = true;
            out.clearSelection = ThemeListId::ListBox2;
            out.toolbarAfterwards.set({ToolItems::reveal, ToolItems::rename, ToolItems::remove,
                                       ToolItems::editText, ToolItems::editPicture,
                                       ToolItems::replacePicture},
                                      false);
        } else {
            // The shipped themes and the user's themes never both keep a selection.
            out.clearSelection = ThemeListId::ListBox1;
        }
        break;
    case ThemeListId::ListBox2:
    case ThemeListId::UninstalledList:
        if (gained) {
            out.theBox = list;
            out.editorReadOnly = false;
            // The focus moved on from the shipped list while another window was in front
            // (the folder chooser): the loss it had then was the dialog's, and only now
            // turns out to be real.
            if (windowChange && theBox == ThemeListId::ListBox1)
                out.clearSelection = ThemeListId::ListBox1;
        }
        break;
    case ThemeListId::None:
        break;
    }
    return out;
}

} // namespace SelectionRules
