#include "ui/filelister.h"

#include "platform/platformservices.h"
#include "ui/lightgrounds.h"

#include <QFileInfo>
#include <QHash>
#include <QHeaderView>

#include <algorithm>
#include <vector>

namespace {

QImage transparentPicture()
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

// A row whose picture is made the first time something asks for it, so listing thousands of
// items pays only for the rows that are shown. Making a picture asks the file system what the
// item is, and that question alone costs more than a bare row.
class FileRow : public QTreeWidgetItem
{
public:
    explicit FileRow(const FolderEntry &entry)
        : QTreeWidgetItem(QStringList{entry.name, entry.path}, UserType)
    {}

    QVariant data(int column, int role) const override
    {
        if (column != 0 || role != Qt::DecorationRole)
            return QTreeWidgetItem::data(column, role);
        if (!m_iconMade) {
            // Out of a list there is nothing to make it with yet; ask again later.
            auto *list = qobject_cast<FileLister *>(treeWidget());
            if (!list)
                return QVariant();
            m_icon = list->iconFor(text(FileLister::PathColumn));
            m_iconMade = true;
        }
        return m_icon;
    }

private:
    mutable QIcon m_icon;
    mutable bool m_iconMade = false;
};

QTreeWidgetItem *makeRow(const FolderEntry &entry)
{
    auto *item = new FileRow(entry);
    if (entry.isFolder) {
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    } else {
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
        item->setFlags(item->flags() | Qt::ItemNeverHasChildren);
    }
    return item;
}

} // namespace

FileLister::FileLister(QWidget *parent)
    : QTreeWidget(parent)
{
    setColumnCount(2);
    setHeaderLabels({QString(), QStringLiteral("Path")});
    setColumnHidden(PathColumn, true);
    header()->setSectionsClickable(false);
    header()->setSectionsMovable(false);
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
    setSortingEnabled(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // A double-click opens or reveals the row's item (or, in the shipped list, does nothing);
    // folding a row open is left to its arrow and the keys.
    setExpandsOnDoubleClick(false);
    setIconSize(QSize(32, 32));
    // Every row has the same 32-pixel picture; letting the view assume equal heights keeps
    // scrolling and listing big folders linear.
    setUniformRowHeights(true);
    setAnimated(false);
    setTextElideMode(Qt::ElideMiddle);

    // The rows sit on the list's own light blue-grey whatever the desktop's colours, so their
    // ink is fixed with it: a dark scheme's light text would vanish into the fill. The selection
    // keeps the desktop's highlight and the text that goes with it.
    QPalette rows = palette();
    rows.setColor(QPalette::Base, LightGrounds::themeRows);
    rows.setColor(QPalette::AlternateBase, LightGrounds::themeRows);
    rows.setColor(QPalette::Text, LightGrounds::ink);
    setPalette(rows);

    const QImage blank = transparentPicture();
    m_iconProvider = [blank](const QString &, qreal) {
        return blank;
    };

    connect(this, &QTreeWidget::itemExpanded, this, &FileLister::expandRow);
    connect(this, &QTreeWidget::itemCollapsed, this, &FileLister::collapseRow);
    connect(this, &QTreeWidget::itemSelectionChanged, this, &FileLister::rowSelectionChanged);
}

void FileLister::setIconProvider(IconProvider provider)
{
    if (!provider)
        return;
    m_iconProvider = std::move(provider);
    m_lastIconKey = 0;
    m_lastIcon = QIcon();
}

void FileLister::setHeading(const QString &text)
{
    headerItem()->setText(0, text);
}

QString FileLister::heading() const
{
    return headerItem()->text(0);
}

QIcon FileLister::iconFor(const QString &path) const
{
    const QImage picture = m_iconProvider(path, devicePixelRatioF());
    if (picture.isNull())
        return QIcon();
    if (picture.cacheKey() != m_lastIconKey) {
        m_lastIconKey = picture.cacheKey();
        m_lastIcon = QIcon(QPixmap::fromImage(picture));
    }
    return m_lastIcon;
}

void FileLister::addRows(const QList<FolderEntry> &entries, QTreeWidgetItem *parent)
{
    // Items are made first and handed over in one call: inserting them one at a time makes
    // the view shift its rows for each, which is quadratic on a big folder.
    QList<QTreeWidgetItem *> items;
    items.reserve(entries.size());
    for (const FolderEntry &entry : entries)
        items.append(makeRow(entry));
    if (parent)
        parent->addChildren(items);
    else
        addTopLevelItems(items);
}

void FileLister::syncRows(QTreeWidgetItem *parent, const QList<FolderEntry> &entries)
{
    QTreeWidgetItem *root = parent ? parent : invisibleRootItem();
    QHash<QString, const FolderEntry *> wanted;
    wanted.reserve(entries.size());
    for (const FolderEntry &entry : entries)
        wanted.insert(entry.path, &entry);

    // A row stays only while its item is there still, of the same kind.
    QHash<QString, QTreeWidgetItem *> staying;
    for (int index = root->childCount() - 1; index >= 0; --index) {
        QTreeWidgetItem *item = root->child(index);
        const FolderEntry *entry = wanted.value(pathOf(item));
        if (entry && entry->name == item->text(0) && entry->isFolder == isFolderRow(item) &&
            !staying.contains(entry->path)) {
            staying.insert(entry->path, item);
            continue;
        }
        releaseSelection(item, true);
        delete item;
    }

    // New rows go in by runs, like addRows, between the rows that stay.
    int at = 0; // the next staying row not yet passed
    QList<QTreeWidgetItem *> run;
    const auto insertRun = [&] {
        if (run.isEmpty())
            return;
        root->insertChildren(at, run);
        at += int(run.size());
        run.clear();
    };
    for (const FolderEntry &entry : entries) {
        QTreeWidgetItem *stayingRow = staying.value(entry.path);
        if (stayingRow && root->child(at) == stayingRow) {
            insertRun();
            ++at;
            continue;
        }
        if (stayingRow) {
            // Out of its old place in the order, which only a change in the order's rule
            // brings: it moves, collapsed.
            releaseSelection(stayingRow, true);
            stayingRow->setExpanded(false);
            root->removeChild(stayingRow);
            run.append(stayingRow);
        } else {
            run.append(makeRow(entry));
        }
    }
    insertRun();
}

QStringList FileLister::expandedPaths() const
{
    QStringList paths;
    walkRows([&paths](QTreeWidgetItem *item) {
        if (item->isExpanded())
            paths.append(pathOf(item));
    });
    return paths;
}

void FileLister::listfiles(const QString &folder, QTreeWidgetItem *parent)
{
    if (!QFileInfo(folder).isDir())
        return;
    addRows(FolderListing::children(folder), parent);
}

void FileLister::listfiles(const QString &folder, int row)
{
    if (row < 0) {
        listfiles(folder, static_cast<QTreeWidgetItem *>(nullptr));
        return;
    }
    if (QTreeWidgetItem *parent = itemAtRow(row))
        listfiles(folder, parent);
}

void FileLister::releaseSelection(const QTreeWidgetItem *goingAway, bool withItself)
{
    // A view in single selection moves the selection to a neighbour when the selected row is
    // removed, which would show an item nobody picked. Here a removed selection becomes none.
    const auto within = [&](const QTreeWidgetItem *item) {
        for (const QTreeWidgetItem *up = withItself ? item : (item ? item->parent() : nullptr); up;
             up = up->parent()) {
            if (up == goingAway)
                return true;
        }
        return false;
    };
    if (within(currentItem()) || within(selectedRowItem()))
        selectionModel()->clear();
}

void FileLister::dropRowsBelow(QTreeWidgetItem *item)
{
    if (item->childCount() == 0)
        return;
    releaseSelection(item, false);
    qDeleteAll(item->takeChildren());
}

void FileLister::expandRow(QTreeWidgetItem *item)
{
    // Whatever was under the row is read again from disk.
    dropRowsBelow(item);
    const QString path = pathOf(item);
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists())
        return;
    if (info.isDir()) {
        listfiles(path, item);
        return;
    }
    if (m_platform)
        m_platform->beep();
}

void FileLister::collapseRow(QTreeWidgetItem *item)
{
    dropRowsBelow(item);
}

QString FileLister::pathOf(const QTreeWidgetItem *item)
{
    return item ? item->text(PathColumn) : QString();
}

bool FileLister::isFolderRow(const QTreeWidgetItem *item)
{
    return item && item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void FileLister::walkRows(const std::function<void(QTreeWidgetItem *)> &visit) const
{
    struct Level
    {
        QTreeWidgetItem *parent; // null for the top level
        int next;
    };
    std::vector<Level> levels{{nullptr, 0}};
    while (!levels.empty()) {
        Level &level = levels.back();
        const int count = level.parent ? level.parent->childCount() : topLevelItemCount();
        if (level.next >= count) {
            levels.pop_back();
            continue;
        }
        QTreeWidgetItem *item = level.parent ? level.parent->child(level.next) : topLevelItem(level.next);
        ++level.next;
        visit(item);
        if (item->childCount() > 0 && item->isExpanded())
            levels.push_back({item, 0});
    }
}

int FileLister::rowCount() const
{
    int count = 0;
    walkRows([&count](QTreeWidgetItem *) { ++count; });
    return count;
}

QTreeWidgetItem *FileLister::itemAtRow(int row) const
{
    if (row < 0)
        return nullptr;
    QTreeWidgetItem *found = nullptr;
    int index = 0;
    walkRows([&](QTreeWidgetItem *item) {
        if (index++ == row && !found)
            found = item;
    });
    return found;
}

int FileLister::rowOf(const QTreeWidgetItem *item) const
{
    if (!item)
        return -1;
    int row = -1;
    int index = 0;
    walkRows([&](QTreeWidgetItem *visited) {
        if (visited == item && row < 0)
            row = index;
        ++index;
    });
    return row;
}

QString FileLister::rowText(int row) const
{
    const QTreeWidgetItem *item = itemAtRow(row);
    return item ? item->text(0) : QString();
}

QString FileLister::rowPath(int row) const
{
    return pathOf(itemAtRow(row));
}

int FileLister::rowWithPath(const QString &path) const
{
    if (path.isEmpty())
        return -1;
    int found = -1;
    int row = 0;
    walkRows([&](QTreeWidgetItem *item) {
        if (found < 0 && pathOf(item) == path)
            found = row;
        ++row;
    });
    return found;
}

QTreeWidgetItem *FileLister::itemWithPath(const QString &path) const
{
    if (path.isEmpty())
        return nullptr;
    QTreeWidgetItem *found = nullptr;
    walkRows([&](QTreeWidgetItem *item) {
        if (!found && pathOf(item) == path)
            found = item;
    });
    return found;
}

QTreeWidgetItem *FileLister::selectedRowItem() const
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

int FileLister::selectedRow() const
{
    return rowOf(selectedRowItem());
}

std::optional<QString> FileLister::selectedPath() const
{
    const int row = selectedRow();
    if (row < 0)
        return std::nullopt;
    return rowPath(row);
}

void FileLister::setSelectedRow(int row)
{
    QTreeWidgetItem *item = itemAtRow(row);
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    scrollToItem(item);
}

void FileLister::removeRow(int row)
{
    QTreeWidgetItem *item = itemAtRow(row);
    if (!item)
        return;
    releaseSelection(item, true);
    delete item;
}

void FileLister::setRowExpanded(int row, bool expanded)
{
    if (QTreeWidgetItem *item = itemAtRow(row))
        item->setExpanded(expanded);
}

void FileLister::keepTopLevelRows(const std::function<bool(const QString &, const QString &)> &keep)
{
    for (int row = topLevelItemCount() - 1; row >= 0; --row) {
        const QTreeWidgetItem *item = topLevelItem(row);
        if (!keep(item->text(0), pathOf(item))) {
            releaseSelection(item, true);
            delete takeTopLevelItem(row);
        }
    }
}

void FileLister::sortTopLevelRows()
{
    const auto before = [](const QTreeWidgetItem *a, const QTreeWidgetItem *b) {
        return FolderListing::nameLessThan(a->text(0), b->text(0));
    };
    bool sorted = true;
    for (int row = 1; row < topLevelItemCount() && sorted; ++row)
        sorted = !before(topLevelItem(row), topLevelItem(row - 1));
    if (sorted)
        return; // nothing moves, so nothing needs to collapse
    // Rows come back collapsed, so their children go first.
    for (int row = 0; row < topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = topLevelItem(row);
        item->setExpanded(false);
        dropRowsBelow(item);
    }
    QList<QTreeWidgetItem *> rows = invisibleRootItem()->takeChildren();
    std::stable_sort(rows.begin(), rows.end(), before);
    addTopLevelItems(rows);
}

void FileLister::initViewItemOption(QStyleOptionViewItem *option) const
{
    QTreeWidget::initViewItemOption(option);
    // The arrows that open rows are drawn in the window's text colour; on the light rows they take
    // the rows' ink. Set here rather than on the list, whose scroll bars keep the desktop's colours.
    option->palette.setColor(QPalette::WindowText, LightGrounds::ink);
}
