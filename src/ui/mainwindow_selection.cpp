// MainWindow's theme lists sharing the focus and the selection: what a selected row shows in
// the pane, which commands it enables, and when the editor writes and lets go of its file.
// The decisions are SelectionRules'; this file reads the widgets for them and applies them.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/prefsdictionary.h"
#include "browser/selectionrules.h"
#include "browser/toolbarenabling.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/texteditor.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include <utility>

// Brackets one selection or focus change, however many handlers it sets off: the editor is
// hidden, and the menus follow, only once the outermost one is done. Hiding the editor and
// showing it again within one change would move the keyboard focus away from it.
class MainWindow::SelectionScope
{
public:
    explicit SelectionScope(MainWindow *window)
        : m_window(window)
    {
        ++m_window->m_selectionDepth;
    }
    ~SelectionScope()
    {
        if (--m_window->m_selectionDepth > 0)
            return;
        if (std::exchange(m_window->m_hideEditorLater, false))
            m_window->hideEditorNow();
        m_window->m_menuBar->refreshEnabling();
    }
    SelectionScope(const SelectionScope &) = delete;
    SelectionScope &operator=(const SelectionScope &) = delete;

private:
    MainWindow *m_window;
};

void MainWindow::connectSelection()
{
    // The reason of a focus change matters (a dialog coming in front is not the user leaving
    // the list), and only the event carries it.
    for (FileLister *list : {m_shippedList, m_userList, m_openedFolderList})
        list->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

void MainWindow::disconnectSelection()
{
    // While the window is taken apart, its lists must not run handlers on what is already gone.
    for (FileLister *list : {m_shippedList, m_userList, m_openedFolderList}) {
        list->removeEventFilter(this);
        list->disconnect(this);
    }
    // The application outlives the window: its focus changes would otherwise still reach
    // focusMoved() while QWidget's destructor hides the window and hands the focus on.
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    delete m_editor;
    m_editor = nullptr;
}

ThemeList MainWindow::listId(const FileLister *list) const
{
    if (list == nullptr)
        return ThemeList::None;
    if (list == m_shippedList)
        return ThemeList::Shipped;
    if (list == m_userList)
        return ThemeList::User;
    if (list == m_openedFolderList)
        return ThemeList::OpenedFolder;
    return ThemeList::None;
}

QString MainWindow::listRootOf(const FileLister *list) const
{
    if (list == m_userList)
        return m_context.folders.userThemes;
    if (list == m_openedFolderList)
        return m_openedFolder;
    return QString();
}

FileLister *MainWindow::listFor(ThemeList id) const
{
    switch (id) {
    case ThemeList::Shipped:
        return m_shippedList;
    case ThemeList::User:
        return m_userList;
    case ThemeList::OpenedFolder:
        return m_openedFolderList;
    case ThemeList::None:
        break;
    }
    return nullptr;
}

SelectedRow MainWindow::readSelection(const FileLister *list, ThemeList id) const
{
    const QTreeWidgetItem *item = list->selectedRowItem();
    if (!item)
        return SelectedRow();
    // The preview is decoded no larger than the pane shows it; it is decoded again if the pane grows.
    return SelectedRow::probe(id, item->text(0), FileLister::pathOf(item), m_preview->canvasPixels());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_textArea) {
        if (type == QEvent::FocusOut)
            editorLostFocus(static_cast<QFocusEvent *>(event)->reason());
        return GeometrySavingWindow::eventFilter(watched, event);
    }
    // Hidden itself, not with its window (minimised, closing).
    if (watched == m_openedFolderList && type == QEvent::Hide && m_openedFolderList->isHidden())
        onOpenedFolderHidden();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const ThemeList id = listId(qobject_cast<FileLister *>(watched));
        if (id != ThemeList::None)
            listFocusChange(listFor(id), type == QEvent::FocusIn, static_cast<QFocusEvent *>(event)->reason());
    }
    return GeometrySavingWindow::eventFilter(watched, event);
}

void MainWindow::listFocusChange(FileLister *list, bool gained, Qt::FocusReason reason)
{
    if (list == m_shippedList) {
        // The toolbar's buttons take the focus from the keyboard; the command of the button
        // reached that way acts on the row the user left.
        const QWidget *now = QApplication::focusWidget();
        m_shippedFocusOnToolbar = !gained && now && m_toolBar->isAncestorOf(now);
        if (m_shippedFocusOnToolbar)
            return;
    }
    const FocusOutcome out = SelectionRules::focusChange(listId(list), gained, reason, m_currentList);
    if (out.changesNothing())
        return;
    SelectionScope scope(this);
    if (out.currentList)
        m_currentList = *out.currentList;
    // Before the first text file there is no editor to make read-only; every load makes it
    // editable anyway.
    if (out.editorReadOnly && m_editor)
        m_editor->setEditable(!*out.editorReadOnly);
    if (FileLister *cleared = listFor(out.clearSelection))
        cleared->setSelectedRow(-1);
    m_toolBar->apply(out.toolbarAfterwards);
}

void MainWindow::focusMoved(QWidget *now)
{
    if (!m_shippedFocusOnToolbar || !now || now->window() != this || m_toolBar->isAncestorOf(now))
        return;
    m_shippedFocusOnToolbar = false;
    if (now != m_shippedList)
        listFocusChange(m_shippedList, false, Qt::OtherFocusReason);
}

void MainWindow::onOpenedFolderHidden()
{
    // The user's list runs its handler when its selection is cleared, which lets go of the
    // opened folder's file; with nothing selected there it does not run, and the file would
    // stay on view with its list gone.
    const QString attached = editedFile();
    const QTreeWidgetItem *userRow = m_userList->selectedRowItem();
    if (attached.isEmpty() || (userRow && FileLister::pathOf(userRow) == attached))
        return;
    SelectionScope scope(this);
    if (commitEdits())
        detachEditor();
    setEditorShown(false);
}

void MainWindow::onShippedSelectionChanged()
{
    SelectionScope scope(this);
    const SelectedRow row = readSelection(m_shippedList, ThemeList::Shipped);
    applySelection(SelectionRules::shippedSelection(row), row);
}

void MainWindow::onUserSelectionChanged()
{
    onEditableSelectionChanged(m_userList, ThemeList::User);
}

void MainWindow::onOpenedFolderSelectionChanged()
{
    onEditableSelectionChanged(m_openedFolderList, ThemeList::OpenedFolder);
}

void MainWindow::onEditableSelectionChanged(FileLister *list, ThemeList id, bool commitDeclined)
{
    SelectionScope scope(this);
    const SelectedRow row = readSelection(list, id);
    SelectionOutcome out = id == ThemeList::OpenedFolder
                               ? SelectionRules::openedFolderSelection(row, m_context.folders.applicationData)
                               : SelectionRules::userSelection(row);

    // The edits of the file on view are written before anything else changes, and the file
    // is let go only once they are safe. A plain folder keeps the file attached, as the pane
    // is only covered for it.
    if (m_followingDisk && !row.selected && editsLeftUnsaved()) {
        // The row went with a change made outside, which is no commit point: the text stays
        // on view, unsaved, and the next commit point asks what becomes of it.
        showUnsavedTextWithoutRow(id);
        return;
    }
    if (!row.selected || out.commitText) {
        const QString attached = editedFile();
        const bool declined =
            (std::exchange(m_declinedJustNow, false) || commitDeclined) && editsLeftUnsaved();
        if (!declined && commitEdits()) {
            if (!row.selected || row.path != attached)
                detachEditor();
        } else if (row.selected && row.path != attached) {
            // Unsaved (reported, or the user chose to keep them): loading another file would
            // throw them away, so the selection goes back to their file.
            keepUnsavedEdits(list, id);
            return;
        }
    }
    if (row.selected && editsLeftUnsaved() && row.path == editedFile()) {
        // The row of the unsaved text shows that text, whether or not its file can be read now.
        out.loadText = row.path;
        out.attach = row.path;
    }
    applySelection(out, row);
}

void MainWindow::keepUnsavedEdits(FileLister *list, ThemeList id)
{
    QTreeWidgetItem *home = list->itemWithPath(editedFile());
    {
        const QSignalBlocker quiet(list);
        list->setSelectedRow(home ? list->rowOf(home) : -1);
    }
    if (home) {
        // The file's own row again: it keeps the text as it is.
        onEditableSelectionChanged(list, id, true);
        return;
    }
    // Its row is gone from the list: nothing is selected, and the text stays on view.
    showUnsavedTextWithoutRow(id);
}

void MainWindow::showUnsavedTextWithoutRow(ThemeList id)
{
    const SelectedRow none;
    applySelection(id == ThemeList::OpenedFolder
                       ? SelectionRules::openedFolderSelection(none, m_context.folders.applicationData)
                       : SelectionRules::userSelection(none),
                   none);
    setEditorShown(true);
    m_toolBar->apply(ToolbarEnabling::forTextFile());
}

void MainWindow::applySelection(const SelectionOutcome &out, const SelectedRow &row)
{
    using Image = SelectionOutcome::Image;

    m_toolBar->apply(out.toolbar);
    if (out.installEnabled)
        m_installButton->setEnabled(*out.installEnabled);
    if (out.storeCurrentFile)
        m_context.prefsDict->setText(PrefKeys::lastSelectedItem, *out.storeCurrentFile);
    if (out.hideEditor)
        setEditorShown(false);
    if (out.showSizeLabel)
        m_preview->sizeLabel()->show();

    switch (out.image) {
    case Image::Keep:
        break;
    case Image::StartPicture:
        m_preview->showStart();
        break;
    case Image::FolderPicture:
        m_preview->showFolder();
        break;
    case Image::SelectedPicture:
        m_preview->showSelected(row);
        break;
    case Image::Nothing:
        m_preview->clear();
        break;
    }
    if (out.showCanvas)
        m_preview->canvas()->show();
    if (out.repaintCanvas)
        m_preview->canvas()->update();
    if (out.startTimer)
        m_repaintTimer->start();
    if (out.sizeLabel)
        m_preview->sizeLabel()->setText(*out.sizeLabel);

    if (!out.loadText.isEmpty())
        loadText(out.loadText);
    if (out.attach)
        m_lastItemWithoutPicture = *out.attach;
}

void MainWindow::reloadSelectedUserRow()
{
    // The opened folder's list covers this one: reloading its row would put a file in the
    // editor that is not the one selected on screen.
    QTreeWidgetItem *row = m_userList->selectedRowItem();
    if (!row || m_openedFolderList->isVisible())
        return;
    // A prompt of a running selection change can end in an activation; that change is
    // reading the row already.
    if (m_selectionDepth > 0)
        return;
    // Coming back from the message or the question that declined the commit: the text on
    // view is the user's, unsaved, and trying again at once would only ask again.
    if (editsLeftUnsaved() && m_editor->revision() == m_declinedRevision)
        return;
    SelectionScope scope(this);
    if (row->isExpanded())
        row->setExpanded(false);
    // Selecting the row anew reads its item again from disk, after its pending edits are
    // written; an unchanged file keeps its caret and scroll position.
    m_userList->setSelectedRow(-1);
    m_userList->setSelectedRow(m_userList->rowOf(row));
}
