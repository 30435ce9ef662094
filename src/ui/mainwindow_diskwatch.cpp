// MainWindow following the disk: themes added, removed or renamed by other programs show in the
// lists, and the file on view in the editor is shown again as it now is, without the user
// losing their place. The rows that stay keep their selection and expanded children; only the
// rows of items that came or went change.

#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/prefsdictionary.h"
#include "browser/diskwatcher.h"
#include "themes/folderlisting.h"
#include "themes/themelocations.h"
#include "ui/texteditor.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <QTimer>

#include <algorithm>

namespace {

QList<FolderEntry> listedChildren(const QString &folder)
{
    return QFileInfo(folder).isDir() ? FolderListing::children(folder) : QList<FolderEntry>();
}

// The top-level rows of a folder of themes, filtered as when it is listed in full.
QList<FolderEntry> themesAndFolders(const QString &folder)
{
    QList<FolderEntry> entries = listedChildren(folder);
    entries.removeIf(
        [](const FolderEntry &entry) { return !ThemeLocations::keptByThemeFilter(entry.name, entry.path); });
    return entries;
}

} // namespace

void MainWindow::connectDiskWatch()
{
    m_diskWatcher = new DiskWatcher(this);
    connect(m_diskWatcher, &DiskWatcher::changed, this, &MainWindow::followDisk);

    // What to watch follows the lists: their roots, their expanded rows and the editor's file.
    m_rewatchTimer = new QTimer(this);
    m_rewatchTimer->setSingleShot(true);
    m_rewatchTimer->setInterval(0);
    connect(m_rewatchTimer, &QTimer::timeout, this, &MainWindow::watchDisk);
    // The timer, not the window, receives: the lists' models still report their rows going
    // while the window is taken apart.
    const auto rewatch = qOverload<>(&QTimer::start);
    for (FileLister *list : {m_shippedList, m_userList, m_openedFolderList}) {
        connect(list, &QTreeWidget::itemExpanded, m_rewatchTimer, rewatch);
        connect(list, &QTreeWidget::itemCollapsed, m_rewatchTimer, rewatch);
        connect(list, &FileLister::rowSelectionChanged, m_rewatchTimer, rewatch);
        connect(list->model(), &QAbstractItemModel::rowsInserted, m_rewatchTimer, rewatch);
        connect(list->model(), &QAbstractItemModel::rowsRemoved, m_rewatchTimer, rewatch);
        connect(list->model(), &QAbstractItemModel::dataChanged, m_rewatchTimer, rewatch);
    }
}

void MainWindow::watchDisk()
{
    QStringList paths{m_context.folders.userThemes};
    const QString rapidWeaver = m_context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    if (!rapidWeaver.isEmpty())
        paths << ThemeLocations::themesFolder(rapidWeaver)
              << ThemeLocations::shippedThemeFolders(rapidWeaver);
    if (!m_openedFolder.isEmpty() && !m_openedFolderList->isHidden())
        paths << m_openedFolder;
    for (FileLister *list : {m_userList, m_openedFolderList})
        paths << list->expandedPaths();
    paths << editedFile();
    m_diskWatcher->watch(paths);
}

void MainWindow::followDisk(const QStringList &paths)
{
    // Rows never change under a selection change still running, nor under a question on
    // screen: the answer may be about one of them.
    if (m_selectionDepth > 0 || QApplication::activeModalWidget()) {
        m_diskWatcher->postpone(paths);
        return;
    }
    const QScopedValueRollback<bool> following(m_followingDisk, true);

    const QString rapidWeaver = m_context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    if (!rapidWeaver.isEmpty()) {
        const QStringList shippedFolders = QStringList{ThemeLocations::themesFolder(rapidWeaver)} +
                                           ThemeLocations::shippedThemeFolders(rapidWeaver);
        const bool shippedChanged = std::any_of(
            paths.cbegin(), paths.cend(), [&](const QString &path) { return shippedFolders.contains(path); });
        if (shippedChanged) {
            // Without its "Themes" folder the list keeps what it shows, as when it is filled.
            if (std::optional<QList<FolderEntry>> shipped = ThemeLocations::shippedThemes(rapidWeaver)) {
                shipped->removeIf(
                    [](const FolderEntry &entry) { return !ThemeLocations::isThemeName(entry.name); });
                m_shippedList->syncRows(nullptr, *shipped);
            }
        }
    }
    if (paths.contains(m_context.folders.userThemes))
        m_userList->syncRows(nullptr, themesAndFolders(m_context.folders.userThemes));
    if (!m_openedFolder.isEmpty() && !m_openedFolderList->isHidden() && paths.contains(m_openedFolder))
        m_openedFolderList->syncRows(nullptr, themesAndFolders(m_openedFolder));

    // Sorted, a folder comes before the folders inside it: a row that went with its parent's
    // change is not looked for any more.
    for (const QString &path : paths) {
        for (FileLister *list : {m_userList, m_openedFolderList}) {
            QTreeWidgetItem *row = list->itemWithPath(path);
            if (row && row->isExpanded())
                list->syncRows(row, listedChildren(path));
        }
    }
    followEditorsFile();
    watchDisk();
}

void MainWindow::followEditorsFile()
{
    // Unsaved edits are asked about at the next commit point instead.
    if (editedFile().isEmpty() || m_editor->textEdited() || !m_editor->changedOnDisk())
        return;
    m_editor->reloadFromDisk();
    // Gone, though its row was not the one selected: the emptied editor goes too.
    hideEditorLeftEmpty();
}
