// MainWindow's folder of themes: a folder the user picks is listed in the third list, which
// covers the two others until the Themes toggle closes it again, and its themes can be
// installed from there.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "browser/toolbarenabling.h"
#include "browser/toolbaritem.h"
#include "platform/prompts.h"
#include "themes/installtheme.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/progresscopyrunner.h"
#include "ui/themelistheader.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>

namespace {

const QString openHelpTag = QStringLiteral("Open folder of themes");
const QString closeHelpTag = QStringLiteral("Close folder of themes");

QString displayName(const QString &folder)
{
    const QString name = QFileInfo(QDir::cleanPath(folder)).fileName();
    return name.isEmpty() ? QDir::toNativeSeparators(QDir::cleanPath(folder)) : name;
}

} // namespace

void MainWindow::toggleOpenedFolder()
{
    // isHidden, not isVisible: the state must not depend on the window being on screen.
    if (!m_openedFolderList->isHidden())
        closeFolderOfThemes();
    else
        openFolderOfThemes();
}

void MainWindow::setThemesToggle(bool pushed, const QString &helpTag)
{
    if (QAction *themes = m_toolBar->item(ToolItems::themes)) {
        themes->setChecked(pushed);
        themes->setToolTip(helpTag);
    }
}

void MainWindow::openFolderOfThemes()
{
    FileRequest request;
    request.title = QStringLiteral("Select");
    request.actionButton = QStringLiteral("Select");
    request.prompt = QStringLiteral("Select a folder of themes");
    const QString folder = m_context.prompts->chooseFolder(request);
    if (folder.isEmpty()) {
        if (QAction *themes = m_toolBar->item(ToolItems::themes))
            themes->setChecked(false);
        return;
    }

    m_openedFolder = folder;
    m_toolBar->apply(ToolbarEnabling::afterThemeFolderOpened());
    FileLister *before = currentListWidget();
    if (before == m_openedFolderList)
        before = nullptr;
    m_beforeFolder.list = before;
    m_beforeFolder.row = before ? before->selectedRow() : -1;
    m_beforeFolder.path = before && m_beforeFolder.row >= 0 ? before->rowPath(m_beforeFolder.row) : QString();

    m_shippedHeader->hide();
    m_userHeader->hide();

    m_openedFolderList->clear();
    m_openedFolderList->listfiles(folder, -1);
    m_openedFolderList->show();
    keepThemesAndFolders(m_openedFolderList);
    m_openedFolderHeader->show();
    m_openedFolderList->setFocus(Qt::OtherFocusReason);
    // The covered lists leave the focus chain, so no key reaches a list nobody sees.
    m_listSplitter->hide();
    m_preview->showStart();
    m_installButton->show();
    m_openedFolderList->setHeading(displayName(folder) + QStringLiteral(" (browse/edit)"));
    setThemesToggle(true, closeHelpTag);
    m_openedFolderList->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closeFolderOfThemes()
{
    // Each list runs its handler with nothing selected, also when it had nothing selected
    // (which clearing alone would not report), so the toolbar and the menus stop following
    // the folder's list.
    const auto clear = [this](FileLister *list, void (MainWindow::*handler)()) {
        if (list->selectedRowItem())
            list->setSelectedRow(-1);
        else
            (this->*handler)();
    };
    clear(m_shippedList, &MainWindow::onShippedSelectionChanged);
    clear(m_userList, &MainWindow::onUserSelectionChanged);

    m_listSplitter->show();
    m_shippedHeader->show();
    m_userHeader->show();
    FileLister *before = m_beforeFolder.list;
    // The focus moves before the list that has it goes, or Qt would pass it to any list.
    if (before)
        before->setFocus(Qt::OtherFocusReason);
    else
        centralWidget()->setFocus(Qt::OtherFocusReason);
    m_installButton->hide();
    m_openedFolderList->hide();
    m_openedFolderHeader->hide();

    m_currentList = listId(before);
    int row = -1;
    if (before && m_beforeFolder.row >= 0) {
        // The row number is taken only while it still holds the same item: installing a
        // theme rebuilds the user's list, and the number may then name another one.
        row = before->rowPath(m_beforeFolder.row) == m_beforeFolder.path
                  ? m_beforeFolder.row
                  : before->rowWithPath(m_beforeFolder.path);
        before->setSelectedRow(row);
    }
    if (row < 0) {
        m_preview->showStart();
        m_preview->canvas()->update();
        // No handler ran since the folder's list went out of sight.
        m_menuBar->refreshEnabling();
    }
    setThemesToggle(false, openHelpTag);
}

void MainWindow::installSelectedTheme()
{
    // The installed copy must hold what the user has typed so far.
    commitText();
    refreshLists(installTheme(*m_context.prompts, *m_copies, m_context.folders.userThemes,
                              m_openedFolderList->selectedPath()));
}
