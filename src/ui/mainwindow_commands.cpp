// MainWindow's commands: the toolbar items and menu items, each a few lines that hand the
// selected item to the operation that does the work, then bring the lists up to date.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/globals.h"
#include "app/itempath.h"
#include "app/toolbarenabling.h"
#include "app/toolbaritem.h"
#include "editing/outsideapps.h"
#include "themes/copyfileorfolder.h"
#include "themes/deleteitem.h"
#include "themes/duplicatetheme.h"
#include "themes/openrw.h"
#include "themes/renameitem.h"
#include "themes/revealitem.h"
#include "themes/savecopyas.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"
#include "ui/renamedialog.h"
#include "ui/resourcelinkswindow.h"
#include "ui/texteditor.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QString selectedPathOf(const FileLister *list)
{
    const int row = list->selectedRow();
    return row < 0 ? QString() : list->rowPath(row);
}

} // namespace

void MainWindow::connectCommands()
{
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (item.command)
            Toolbar11->setCommand(item.name, [this, command = *item.command] { runCommand(command); });
    }

    menuBar1->setHandler(QStringLiteral("FileSaveAs"), [this] { SaveCopyAs(); });

    connect(InstallButton, &QPushButton::clicked, this, &MainWindow::InstallButton_Action);
    connect(ListBox2, &QTreeWidget::itemDoubleClicked, this, &MainWindow::ListBox2_DoubleClick);
    connect(uninstalledList, &QTreeWidget::itemDoubleClicked, this, &MainWindow::uninstalledList_DoubleClick);

    Canvas1->setDropFilter([this](const QList<QUrl> &urls) {
        const FileLister *list = m_context.globals->theBox;
        return ImageReplacement::acceptsDrop(idOf(list), urls);
    });
    // Queued: the flow may ask questions, and a modal box inside the drop itself would keep
    // the dragging application waiting for the drop to end.
    connect(Canvas1, &PreviewCanvas::filesDropped, this, &MainWindow::Canvas1_DropObject,
            Qt::QueuedConnection);
}

void MainWindow::runCommand(ToolbarCommand command)
{
    switch (command) {
    case ToolbarCommand::Duplicate:
        DuplicateTheme();
        return;
    case ToolbarCommand::Reveal:
        RevealTheme();
        return;
    case ToolbarCommand::Rename:
        RenameTheme();
        return;
    case ToolbarCommand::SaveAs:
        SaveCopyAs();
        return;
    case ToolbarCommand::Delete:
        DeleteTheme();
        return;
    case ToolbarCommand::EditText:
        EditText();
        return;
    case ToolbarCommand::EditPicture:
        EditImage();
        return;
    case ToolbarCommand::ReplacePicture:
        replaceImage();
        return;
    case ToolbarCommand::Themes:
        OpenCloseThemeFolder();
        return;
    case ToolbarCommand::Resources:
        showResourceLinks();
        return;
    case ToolbarCommand::Color:
        GetColor();
        return;
    case ToolbarCommand::OpenRapidWeaver:
        OpenRW();
        return;
    }
}

std::optional<QString> MainWindow::selectedItem() const
{
    const FileLister *list = m_context.globals->theBox;
    if (!list || list->selectedRow() < 0)
        return std::nullopt;
    return list->rowPath(list->selectedRow());
}

void MainWindow::refreshLists(ThemeRefresh refresh)
{
    switch (refresh) {
    case ThemeRefresh::Nothing:
        break;
    case ThemeRefresh::AllThemes:
        // The rebuilt lists have no selection. The shipped list is not always emptied while
        // it is rebuilt, so its selection is let go of here.
        ListBox1->setSelectedRow(-1);
        ListBox2->setSelectedRow(-1);
        getThemes();
        break;
    case ThemeRefresh::UserThemes:
        refreshUserThemes();
        break;
    case ThemeRefresh::OpenedFolder:
        uninstalledList->clear();
        uninstalledList->listfiles(uninstalledThemesFolder, -1);
        // Filtered as when the folder was opened, so a copy does not bring loose files in.
        applyThemeFilter(uninstalledList);
        break;
    }
}

void MainWindow::DuplicateTheme()
{
    // The copy must hold what the user has typed so far.
    commitText();
    refreshLists(duplicateTheme(m_context, idOf(m_context.globals->theBox), selectedPath()));
}

void MainWindow::RevealTheme()
{
    revealItem(*m_context.platform, selectedPath());
}

void MainWindow::RenameTheme()
{
    FileLister *list = m_context.globals->theBox;
    // The shipped themes are RapidWeaver's own and are never changed in place.
    if (!list || list == ListBox1 || list->selectedRow() < 0)
        return;
    selectedFile = selectedPathOf(list);
    const QFileInfo item(selectedFile);
    if (selectedFile.isEmpty() || (!item.exists() && !item.isSymLink()))
        return;
    // Pending edits go to the file under the name it has now, never to its old name later.
    commitText();

    auto *dialog = new RenameDialog(*m_context.prompts, selectedFile,
                                    renameOffer(list->rowText(list->selectedRow())), this);
    connect(dialog, &RenameDialog::renamed, this,
            [this, list](const QString &oldPath, const QString &newPath, const QString &newName) {
                itemRenamed(list, oldPath, newPath, newName);
            });
    dialog->show();
}

void MainWindow::itemRenamed(FileLister *list, const QString &oldPath, const QString &newPath,
                             const QString &newName)
{
    int row = list->selectedRow();
    if (list->rowPath(row) != oldPath)
        row = list->rowWithPath(oldPath);
    if (QTreeWidgetItem *item = list->itemAtRow(row)) {
        // Rows below a renamed folder would keep paths into the old name: they are read again
        // when it is opened next.
        item->setExpanded(false);
        item->setText(0, newName);
        item->setText(FileLister::PathColumn, newPath);
    }
    // The file on view, or a folder above it, was renamed: later edits go to its new path.
    m_editor->itemRenamed(oldPath, newPath);
    currentTextFile = pathAfterRename(currentTextFile, oldPath, newPath);
    UpdateEdit();
}

void MainWindow::DeleteTheme()
{
    FileLister *list = m_context.globals->theBox;
    // The shipped themes are RapidWeaver's own and are never changed in place.
    if (!list || list == ListBox1)
        return;
    const QString path = selectedPathOf(list);
    // Pending edits are written while the item is still there; afterwards the editor holds
    // nothing that could be written back into it.
    commitText();
    if (deleteItem(*m_context.prompts, *m_context.platform, path) == DeleteOutcome::Kept)
        return;

    // The editor lets go of the item before its row and the pane are emptied, so edits it
    // could not write (and anything typed later) never go into the deleted item. The file
    // of another row keeps its text, unsaved edits included.
    const QString attached = m_editor->currentTextFile();
    const bool editorsItem = attached.isEmpty() || isWithinItem(attached, path);
    if (editorsItem) {
        detachEditorForDeletion();
        textEdited = false;
    }

    int row = list->selectedRow();
    if (list->rowPath(row) != path)
        row = list->rowWithPath(path);
    if (row >= 0) {
        list->setRowExpanded(row, false);
        list->removeRow(row);
    }

    Canvas1->setPicture(m_startPicture);
    Canvas1->show();
    Canvas1->update();
    Toolbar11->apply(ToolbarEnabling::afterItemDeleted());

    if (!editorsItem)
        return;
    // Emptying the editor is no edit of anything: the change it raises is not counted.
    EditField1->clear();
    textEdited = false;
    EditField1->hide();
}

void MainWindow::SaveCopyAs()
{
    // The copy must hold what the user has typed so far.
    commitText();
    saveCopyAs(m_context, idOf(m_context.globals->theBox), selectedItem());
}

void MainWindow::EditText()
{
    // The outside editor must open what the user sees, not the file as it was before the last edits.
    commitText();
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts).EditText(selectedPath());
}

void MainWindow::EditImage()
{
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts).EditImage(selectedPath());
}

void MainWindow::GetColor()
{
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts).GetColor();
}

void MainWindow::OpenRW()
{
    // RapidWeaver reads the themes as they are on disk.
    commitText();
    openRW(m_context);
}

void MainWindow::showResourceLinks()
{
    // No parent: closing the main window must not take the links window down unsaved.
    ResourceLinksWindow::showWindow(m_context);
}

void MainWindow::ListBox2_DoubleClick()
{
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts)
        .openByKind(selectedPathOf(ListBox2));
}

void MainWindow::uninstalledList_DoubleClick()
{
    OutsideApps(*m_context.globals, *m_context.platform, *m_context.prompts)
        .openByKind(selectedPathOf(uninstalledList));
}

void MainWindow::replaceImage()
{
    FileLister *list = m_context.globals->theBox;
    const int row = list ? list->selectedRow() : -1;
    ImageReplacement replacement(*m_context.prompts, *m_context.platform, listRootOf(list));
    followReplacement(replacement.replaceImage(list ? selectedPathOf(list) : QString()), list, row);
}

void MainWindow::Canvas1_DropObject(const QList<QUrl> &urls)
{
    FileLister *list = m_context.globals->theBox;
    const int row = list ? list->selectedRow() : -1;
    ImageReplacement replacement(*m_context.prompts, *m_context.platform, listRootOf(list));
    followReplacement(replacement.dropObject(idOf(list), list ? selectedPathOf(list) : QString(), urls), list,
                      row);
}

void MainWindow::followReplacement(const ImageReplacement::Outcome &outcome, FileLister *list, int row)
{
    switch (outcome.followUp) {
    case ImageReplacement::FollowUp::None:
        break;
    case ImageReplacement::FollowUp::RepaintPreview:
        Canvas1->update();
        break;
    case ImageReplacement::FollowUp::ReselectRow:
        UpdateEdit();
        // UpdateEdit shows ListBox2's row afresh; in another list the row is selected anew
        // here, so its preview reads the new picture too.
        if (list && list != ListBox2) {
            list->setSelectedRow(-1);
            list->setSelectedRow(row);
        } else if (list) {
            list->setSelectedRow(row);
        }
        break;
    case ImageReplacement::FollowUp::RefreshFolder:
        updateReplacement(outcome.folder, outcome.name);
        break;
    }
}

void MainWindow::updateReplacement(const QString &folder, const QString &name)
{
    FileLister *list = m_context.globals->theBox;
    if (!list)
        return;
    QStringList paths;
    for (int row = 0; row < list->rowCount(); ++row)
        paths.append(list->rowPath(row));
    const int folderRow = ImageReplacement::folderRow(paths, folder);
    if (folderRow >= 0) {
        list->setRowExpanded(folderRow, false);
        list->setRowExpanded(folderRow, true);
    }
    QStringList texts;
    for (int row = 0; row < list->rowCount(); ++row)
        texts.append(list->rowText(row));
    const int nameRow = ImageReplacement::nameRow(texts, folderRow, name);
    if (nameRow < 0)
        return;
    // A row that stayed selected is selected anew, so the preview reads the new picture.
    if (list->selectedRow() == nameRow)
        list->setSelectedRow(-1);
    list->setSelectedRow(nameRow);
}

ThemePlist::Edit MainWindow::doPlist(const QString &bundle)
{
    return ThemePlist::doPlist(bundle);
}

ThemePlist::Edit MainWindow::doRenamePlist(const QString &bundle, const QString &oldName,
                                           const QString &newName)
{
    return ThemePlist::doRenamePlist(bundle, oldName, newName);
}

QStringList MainWindow::copyFileOrFolder(const QString &source, const QString &destinationFolder)
{
    return ::copyFileOrFolder(source, destinationFolder);
}
