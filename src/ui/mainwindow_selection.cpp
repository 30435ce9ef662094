// MainWindow's theme lists sharing the focus and the selection: what a selected row shows in
// the pane, which commands it enables, and when the editor writes and lets go of its file.
// The decisions are SelectionRules'; this file reads the widgets for them and applies them.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/globals.h"
#include "app/prefsdictionary.h"
#include "app/selectionrules.h"
#include "app/toolbarenabling.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"
#include "ui/texteditor.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QPlainTextEdit>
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
        m_window->menuBar1->refreshEnabling();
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
    for (FileLister *list : {ListBox1, ListBox2, uninstalledList})
        list->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) { focusMoved(now); });
}

void MainWindow::disconnectSelection()
{
    // While the window is taken apart, its lists must not run handlers on what is already gone.
    for (FileLister *list : {ListBox1, ListBox2, uninstalledList}) {
        list->removeEventFilter(this);
        list->disconnect(this);
    }
    // The application outlives the window: its focus changes would otherwise still reach
    // focusMoved() while QWidget's destructor hides the window and hands the focus on.
    QObject::disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    delete m_editor;
    m_editor = nullptr;
}

ThemeList MainWindow::idOf(const FileLister *list) const
{
    if (list == nullptr)
        return ThemeList::None;
    if (list == ListBox1)
        return ThemeList::Shipped;
    if (list == ListBox2)
        return ThemeList::User;
    if (list == uninstalledList)
        return ThemeList::OpenedFolder;
    return ThemeList::None;
}

QString MainWindow::listRootOf(const FileLister *list) const
{
    if (list == ListBox2)
        return m_context.folders.userThemes;
    if (list == uninstalledList)
        return uninstalledThemesFolder;
    return QString();
}

FileLister *MainWindow::listOf(ThemeList id) const
{
    switch (id) {
    case ThemeList::Shipped:
        return ListBox1;
    case ThemeList::User:
        return ListBox2;
    case ThemeList::OpenedFolder:
        return uninstalledList;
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
    return SelectedRow::probe(id, item->text(0), FileLister::pathOf(item),
                              Canvas1->size() * Canvas1->devicePixelRatioF());
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == EditField1) {
        if (type == QEvent::FocusOut)
            editorLostFocus(static_cast<QFocusEvent *>(event)->reason());
        return GeometrySavingWindow::eventFilter(watched, event);
    }
    // Hidden itself, not with its window (minimised, closing).
    if (watched == uninstalledList && type == QEvent::Hide && uninstalledList->isHidden())
        themeFolderClosed();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const ThemeList id = idOf(qobject_cast<FileLister *>(watched));
        if (id != ThemeList::None)
            listFocusChange(listOf(id), type == QEvent::FocusIn, static_cast<QFocusEvent *>(event)->reason());
    }
    return GeometrySavingWindow::eventFilter(watched, event);
}

void MainWindow::listFocusChange(FileLister *list, bool gained, Qt::FocusReason reason)
{
    if (list == ListBox1) {
        // The toolbar's buttons take the focus from the keyboard; the command of the button
        // reached that way acts on the row the user left.
        const QWidget *now = QApplication::focusWidget();
        m_shippedFocusOnToolbar = !gained && now && Toolbar11->isAncestorOf(now);
        if (m_shippedFocusOnToolbar)
            return;
    }
    const FocusOutcome out =
        SelectionRules::focusChange(idOf(list), gained, reason, idOf(m_context.globals->theBox));
    if (out.changesNothing())
        return;
    SelectionScope scope(this);
    if (out.currentList)
        m_context.globals->theBox = listOf(*out.currentList);
    if (out.editorReadOnly)
        m_editor->setEditable(!*out.editorReadOnly);
    if (FileLister *cleared = listOf(out.clearSelection))
        cleared->setSelectedRow(-1);
    Toolbar11->apply(out.toolbarAfterwards);
}

void MainWindow::focusMoved(QWidget *now)
{
    if (!m_shippedFocusOnToolbar || !now || now->window() != this || Toolbar11->isAncestorOf(now))
        return;
    m_shippedFocusOnToolbar = false;
    if (now != ListBox1)
        listFocusChange(ListBox1, false, Qt::OtherFocusReason);
}

void MainWindow::themeFolderClosed()
{
    // The user's list runs its handler when its selection is cleared, which lets go of the
    // opened folder's file; with nothing selected there it does not run, and the file would
    // stay on view with its list gone.
    const QString attached = m_editor->currentTextFile();
    const QTreeWidgetItem *userRow = ListBox2->selectedRowItem();
    if (attached.isEmpty() || (userRow && FileLister::pathOf(userRow) == attached))
        return;
    SelectionScope scope(this);
    if (commitEdits())
        detachEditor();
    setEditorShown(false);
}

void MainWindow::doTextButtons()
{
    Toolbar11->apply(ToolbarEnabling::forTextFile());
}

void MainWindow::doImageButtons()
{
    Toolbar11->apply(ToolbarEnabling::forPicture());
}

void MainWindow::doOtherButtons()
{
    Toolbar11->apply(ToolbarEnabling::forOtherItem());
}

void MainWindow::ListBox1_Change()
{
    SelectionScope scope(this);
    const SelectedRow row = readSelection(ListBox1, ThemeList::Shipped);
    applySelection(SelectionRules::shippedSelection(row), row);
}

void MainWindow::ListBox2_Change()
{
    editableListChange(ListBox2, ThemeList::User);
}

void MainWindow::uninstalledList_Change()
{
    editableListChange(uninstalledList, ThemeList::OpenedFolder);
}

void MainWindow::editableListChange(FileLister *list, ThemeList id, bool commitDeclined)
{
    SelectionScope scope(this);
    const SelectedRow row = readSelection(list, id);
    SelectionOutcome out = id == ThemeList::OpenedFolder
                               ? SelectionRules::openedFolderSelection(row, m_context.folders.applicationData)
                               : SelectionRules::userSelection(row);

    // The edits of the file on view are written before anything else changes, and the file
    // is let go only once they are safe. A plain folder keeps the file attached, as the pane
    // is only covered for it.
    if (!row.selected || out.commitText) {
        const QString attached = m_editor->currentTextFile();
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
    if (row.selected && editsLeftUnsaved() && row.path == m_editor->currentTextFile()) {
        // The row of the unsaved text shows that text, whether or not its file can be read now.
        out.loadText = row.path;
        out.attach = row.path;
    }
    applySelection(out, row);
}

void MainWindow::keepUnsavedEdits(FileLister *list, ThemeList id)
{
    QTreeWidgetItem *home = list->itemWithPath(m_editor->currentTextFile());
    {
        const QSignalBlocker quiet(list);
        list->setSelectedRow(home ? list->rowOf(home) : -1);
    }
    if (home) {
        // The file's own row again: it keeps the text as it is.
        editableListChange(list, id, true);
        return;
    }
    // Its row is gone from the list: nothing is selected, and the text stays on view.
    const SelectedRow none;
    applySelection(id == ThemeList::OpenedFolder
                       ? SelectionRules::openedFolderSelection(none, m_context.folders.applicationData)
                       : SelectionRules::userSelection(none),
                   none);
    setEditorShown(true);
    doTextButtons();
}

void MainWindow::applySelection(const SelectionOutcome &out, const SelectedRow &row)
{
    using Image = SelectionOutcome::Image;

    Toolbar11->apply(out.toolbar);
    if (out.installEnabled)
        InstallButton->setEnabled(*out.installEnabled);
    if (out.storeCurrentFile)
        m_context.prefsDict->setText(PrefKeys::lastSelectedItem, *out.storeCurrentFile);
    if (out.hideEditor)
        setEditorShown(false);
    if (out.showSizeLabel)
        StaticText3->show();

    switch (out.image) {
    case Image::Keep:
        break;
    case Image::StartPicture:
        Canvas1->setPicture(m_startPicture);
        break;
    case Image::FolderPicture:
        Canvas1->setPicture(folderPicture());
        break;
    case Image::SelectedPicture:
        Canvas1->setPicture(row.picture);
        m_shownPath = row.pictureFile;
        m_shownRealSize = row.pictureSize;
        m_shownKey = row.picture.cacheKey();
        break;
    case Image::Nothing:
        Canvas1->setPicture(QImage());
        break;
    }
    if (out.showCanvas)
        Canvas1->show();
    if (out.repaintCanvas)
        Canvas1->update();
    if (out.startTimer)
        Timer1->start();
    if (out.sizeLabel)
        StaticText3->setText(*out.sizeLabel);

    if (!out.loadText.isEmpty())
        loadText(out.loadText);
    if (out.attach)
        currentTextFile = *out.attach;
}

void MainWindow::UpdateEdit()
{
    // The opened folder's list covers this one: reloading its row would put a file in the
    // editor that is not the one selected on screen.
    QTreeWidgetItem *row = ListBox2->selectedRowItem();
    if (!row || uninstalledList->isVisible())
        return;
    // A prompt of a running selection change can end in an activation; that change is
    // reading the row already.
    if (m_selectionDepth > 0)
        return;
    // Coming back from the message or the question that declined the commit: the text on
    // view is the user's, unsaved, and trying again at once would only ask again.
    if (editsLeftUnsaved() && EditField1->document()->revision() == m_declinedRevision)
        return;
    SelectionScope scope(this);
    if (row->isExpanded())
        row->setExpanded(false);
    // Selecting the row anew reads its item again from disk, after its pending edits are
    // written; an unchanged file keeps its caret and scroll position.
    ListBox2->setSelectedRow(-1);
    ListBox2->setSelectedRow(ListBox2->rowOf(row));
}
