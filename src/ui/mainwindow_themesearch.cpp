// MainWindow's side of Find in Theme: which theme the selection names, the search window, and
// showing a hit the way a click on its file's row and a search in the editor would.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "browser/themeofitem.h"
#include "platform/platformservices.h"
#include "ui/mainmenubar.h"
#include "ui/texteditor.h"
#include "ui/themesearchwindow.h"

#include <QLineEdit>
#include <QPlainTextEdit>

void MainWindow::connectThemeSearch()
{
    m_menuBar->setHandler(QStringLiteral("EditFindInTheme"), [this] { showThemeSearch(); });
}

QString MainWindow::themeToSearch() const
{
    // While a folder of themes is open its list covers the user's.
    const FileLister *list = m_openedFolder.isEmpty() ? m_userList : m_openedFolderList;
    const std::optional<QString> item = list->selectedPath();
    return item ? themeOfItem(listRootOf(list), *item) : QString();
}

void MainWindow::showThemeSearch()
{
    const QString theme = themeToSearch();
    if (theme.isEmpty())
        return;
    // The search reads the files from disk: they must hold what the user has typed so far.
    commitText();
    if (!m_themeSearchWindow) {
        m_themeSearchWindow = new ThemeSearchWindow(this);
        connect(m_themeSearchWindow, &ThemeSearchWindow::targetActivated, this,
                &MainWindow::showSearchTarget);
    }
    m_themeSearchWindow->setTheme(m_openedFolder.isEmpty() ? ThemeList::User : ThemeList::OpenedFolder,
                                  theme);
    m_themeSearchWindow->show();
    m_themeSearchWindow->raise();
    m_themeSearchWindow->activateWindow();
    m_themeSearchWindow->searchField()->setFocus(Qt::OtherFocusReason);
    m_themeSearchWindow->searchField()->selectAll();
}

ThemeSearchWindow *MainWindow::themeSearchWindow() const
{
    return m_themeSearchWindow;
}

QTreeWidgetItem *MainWindow::expandRowsTo(FileLister *list, const QString &path)
{
    const QString root = listRootOf(list);
    if (root.isEmpty() || !path.startsWith(root + QLatin1Char('/')))
        return nullptr;
    QString walked = root;
    QTreeWidgetItem *row = nullptr;
    const QStringList parts = path.mid(root.size() + 1).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const auto childWithPath = [list](QTreeWidgetItem *parent, const QString &path) -> QTreeWidgetItem * {
        const int count = parent ? parent->childCount() : list->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            QTreeWidgetItem *child = parent ? parent->child(i) : list->topLevelItem(i);
            if (FileLister::pathOf(child) == path)
                return child;
        }
        return nullptr;
    };
    for (const QString &part : parts) {
        walked += QLatin1Char('/') + part;
        // Expanding reads the folder from disk; a folder expanded before the file was made there
        // is read again.
        if (row && row->isExpanded() && !childWithPath(row, walked))
            row->setExpanded(false);
        if (row && !row->isExpanded())
            row->setExpanded(true);
        row = childWithPath(row, walked);
        if (!row)
            return nullptr;
    }
    return row;
}

void MainWindow::showSearchTarget(ThemeList id, const ThemeSearchModel::Target &target)
{
    FileLister *list = listFor(id);
    // The folder of themes the search ran in may have been closed since.
    const bool listShown = id == ThemeList::User ? m_openedFolder.isEmpty() : !m_openedFolder.isEmpty();
    QTreeWidgetItem *row = list && listShown ? expandRowsTo(list, target.path) : nullptr;
    if (!row) {
        m_context.platform->beep();
        return;
    }
    // The list becomes current as if the user had clicked into it: the shipped list gives up
    // its selection, and the commands act on the row shown.
    if (m_currentList == ThemeList::Shipped)
        listFocusChange(m_shippedList, false, Qt::OtherFocusReason);
    listFocusChange(list, true, Qt::OtherFocusReason);
    list->setSelectedRow(list->rowOf(row));
    list->scrollToItem(row);

    activateWindow();
    raise();
    if (!target.isHit)
        return;
    const bool shown = m_textArea && m_textArea->isVisible() && editedFile() == target.path;
    if (!shown || !m_editor->selectMatch(target.hit.line, target.hit.column, target.hit.length))
        m_context.platform->beep();
}
