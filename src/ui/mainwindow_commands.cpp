// MainWindow's commands: the toolbar items and menu items, each a few lines that hand the
// selected item to the operation that does the work, then bring the lists up to date.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/itempath.h"
#include "app/prefsdictionary.h"
#include "browser/toolbarenabling.h"
#include "browser/toolbaritem.h"
#include "themes/deleteitem.h"
#include "themes/duplicatetheme.h"
#include "themes/openrw.h"
#include "themes/renameitem.h"
#include "themes/revealitem.h"
#include "themes/savecopyas.h"
#include "themes/themedrop.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/progresscopyrunner.h"
#include "ui/renamedialog.h"
#include "ui/resourcelinkswindow.h"
#include "ui/texteditor.h"
#include "ui/themedroptarget.h"

#include <QFileInfo>
#include <QPushButton>

void MainWindow::connectCommands()
{
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (item.command)
            m_toolBar->setCommand(item.name, [this, command = *item.command] { runCommand(command); });
    }

    m_menuBar->setHandler(QStringLiteral("FileSaveAs"), [this] { saveCopyOfSelectedItem(); });

    connect(m_installButton, &QPushButton::clicked, this, &MainWindow::installSelectedTheme);
    for (FileLister *list : {m_userList, m_openedFolderList})
        connect(list, &QTreeWidget::itemDoubleClicked, this, [this, list] { openRowItem(list); });

    m_preview->canvas()->setDropFilter(
        [this](const QList<QUrl> &urls) { return ImageReplacement::acceptsDrop(m_currentList, urls); });
    // Queued: the flow may ask questions, and a modal box inside the drop itself would keep
    // the dragging application waiting for the drop to end.
    connect(m_preview->canvas(), &PreviewCanvas::filesDropped, this, &MainWindow::replacePictureFromDrop,
            Qt::QueuedConnection);

    auto *themeDrops = new ThemeDropTarget(m_userList, [this](const QList<QUrl> &urls) {
        return ThemeDrop::themesToInstall(urls, m_context.folders.userThemes);
    });
    connect(themeDrops, &ThemeDropTarget::themesDropped, this, &MainWindow::installDroppedThemes);
}

void MainWindow::runCommand(ToolbarCommand command)
{
    switch (command) {
    case ToolbarCommand::Duplicate:
        duplicateSelectedItem();
        return;
    case ToolbarCommand::Reveal:
        revealSelectedItem();
        return;
    case ToolbarCommand::Rename:
        renameSelectedItem();
        return;
    case ToolbarCommand::SaveAs:
        saveCopyOfSelectedItem();
        return;
    case ToolbarCommand::Delete:
        deleteSelectedItem();
        return;
    case ToolbarCommand::EditText:
        editTextOutside();
        return;
    case ToolbarCommand::EditPicture:
        editPictureOutside();
        return;
    case ToolbarCommand::ReplacePicture:
        replacePicture();
        return;
    case ToolbarCommand::Themes:
        toggleOpenedFolder();
        return;
    case ToolbarCommand::Resources:
        showResourceLinks();
        return;
    case ToolbarCommand::Color:
        showColorPicker();
        return;
    case ToolbarCommand::OpenRapidWeaver:
        launchRapidWeaver();
        return;
    }
}

void MainWindow::refreshLists(ThemeRefresh refresh)
{
    switch (refresh) {
    case ThemeRefresh::Nothing:
        break;
    case ThemeRefresh::AllThemes:
        // The rebuilt lists have no selection. The shipped list is not always emptied while
        // it is rebuilt, so its selection is let go of here.
        m_shippedList->setSelectedRow(-1);
        m_userList->setSelectedRow(-1);
        getThemes();
        break;
    case ThemeRefresh::UserThemes:
        refreshUserThemes();
        break;
    case ThemeRefresh::OpenedFolder:
        m_openedFolderList->clear();
        m_openedFolderList->listfiles(m_openedFolder, -1);
        // Filtered as when the folder was opened, so a copy does not bring loose files in.
        keepThemesAndFolders(m_openedFolderList);
        break;
    }
}

void MainWindow::duplicateSelectedItem()
{
    // The copy must hold what the user has typed so far.
    commitText();
    refreshLists(duplicateTheme(*m_context.prompts, *m_context.platform, *m_copies,
                                m_context.folders.userThemes, m_currentList,
                                selectedItemPath().value_or(QString())));
}

void MainWindow::installDroppedThemes(const QStringList &themes)
{
    // A dropped theme may hold the file on view: the copy must hold what the user has typed.
    commitText();
    refreshLists(
        ThemeDrop::installThemes(*m_context.prompts, *m_copies, m_context.folders.userThemes, themes));
}

void MainWindow::revealSelectedItem()
{
    revealItem(*m_context.platform, selectedItemPath().value_or(QString()));
}

void MainWindow::renameSelectedItem()
{
    FileLister *list = currentListWidget();
    // The shipped themes are RapidWeaver's own and are never changed in place.
    if (!list || list == m_shippedList || list->selectedRow() < 0)
        return;
    const QString selectedFile = list->selectedPath().value_or(QString());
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
    if (m_editor)
        m_editor->itemRenamed(oldPath, newPath);
    m_lastItemWithoutPicture = pathAfterRename(m_lastItemWithoutPicture, oldPath, newPath);
    reloadSelectedUserRow();
}

void MainWindow::deleteSelectedItem()
{
    FileLister *list = currentListWidget();
    // The shipped themes are RapidWeaver's own and are never changed in place.
    if (!list || list == m_shippedList)
        return;
    const QString path = list->selectedPath().value_or(QString());
    // Pending edits are written while the item is still there; afterwards the editor holds
    // nothing that could be written back into it.
    commitText();
    if (deleteItem(*m_context.prompts, *m_context.platform, path) == DeleteOutcome::Kept)
        return;

    // The editor lets go of the item before its row and the pane are emptied, so edits it
    // could not write (and anything typed later) never go into the deleted item. The file
    // of another row keeps its text, unsaved edits included.
    const QString attached = editedFile();
    const bool editorsItem = attached.isEmpty() || isWithinItem(attached, path);
    if (editorsItem)
        detachEditorForDeletion();

    int row = list->selectedRow();
    if (list->rowPath(row) != path)
        row = list->rowWithPath(path);
    if (row >= 0) {
        list->setRowExpanded(row, false);
        list->removeRow(row);
    }

    m_preview->showStart();
    m_preview->canvas()->show();
    m_preview->canvas()->update();
    m_toolBar->apply(ToolbarEnabling::afterItemDeleted());

    if (!editorsItem || !m_editor)
        return;
    // Emptying the editor is no edit of anything.
    m_editor->clear();
    m_textArea->hide();
}

void MainWindow::saveCopyOfSelectedItem()
{
    // The copy must hold what the user has typed so far.
    commitText();
    saveCopyAs(*m_context.prompts, *m_copies, m_currentList, selectedItemPath());
}

void MainWindow::editTextOutside()
{
    // The outside editor must open what the user sees, not the file as it was before the last edits.
    commitText();
    m_outsideApps.editText(selectedItemPath().value_or(QString()));
}

void MainWindow::editPictureOutside()
{
    m_outsideApps.editPicture(selectedItemPath().value_or(QString()));
}

void MainWindow::showColorPicker()
{
    m_outsideApps.showColorPicker();
}

void MainWindow::launchRapidWeaver()
{
    // RapidWeaver reads the themes as they are on disk.
    commitText();
    openRW(*m_context.prompts, *m_context.platform, m_context.prefsDict->text(PrefKeys::rapidWeaverLocation));
}

void MainWindow::showResourceLinks()
{
    // No parent: closing the main window must not take the links window down unsaved.
    ResourceLinksWindow::showOrRaise(m_context);
}

void MainWindow::openRowItem(FileLister *list)
{
    m_outsideApps.openByKind(list->selectedPath().value_or(QString()));
}

void MainWindow::replacePicture()
{
    FileLister *list = currentListWidget();
    const int row = list ? list->selectedRow() : -1;
    ImageReplacement replacement(*m_context.prompts, *m_context.platform, listRootOf(list));
    followReplacement(replacement.replaceImage(selectedItemPath().value_or(QString())), list, row);
}

void MainWindow::replacePictureFromDrop(const QList<QUrl> &urls)
{
    FileLister *list = currentListWidget();
    const int row = list ? list->selectedRow() : -1;
    ImageReplacement replacement(*m_context.prompts, *m_context.platform, listRootOf(list));
    followReplacement(replacement.dropObject(m_currentList, selectedItemPath().value_or(QString()), urls),
                      list, row);
}

void MainWindow::followReplacement(const ImageReplacement::Outcome &outcome, FileLister *list, int row)
{
    switch (outcome.followUp) {
    case ImageReplacement::FollowUp::None:
        break;
    case ImageReplacement::FollowUp::RepaintPreview:
        m_preview->canvas()->update();
        break;
    case ImageReplacement::FollowUp::ReselectRow:
        reloadSelectedUserRow();
        // reloadSelectedUserRow shows the user's row afresh; in another list the row is selected anew
        // here, so its preview reads the new picture too.
        if (list && list != m_userList) {
            list->setSelectedRow(-1);
            list->setSelectedRow(row);
        } else if (list) {
            list->setSelectedRow(row);
        }
        break;
    case ImageReplacement::FollowUp::RefreshFolder:
        reselectReplacedPicture(outcome.folder, outcome.name);
        break;
    }
}

void MainWindow::reselectReplacedPicture(const QString &folder, const QString &name)
{
    FileLister *list = currentListWidget();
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
