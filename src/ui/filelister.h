#pragma once

#include "themes/folderlisting.h"

#include <QImage>
#include <QTreeWidget>

#include <functional>
#include <optional>

class PlatformServices;

// The hierarchical list of the theme lists: one visible column with a heading, the item's
// absolute path in the hidden column 1, a 32 by 32 row picture, and folder rows that read their
// children from disk every time they are expanded and forget them when collapsed.
//
// Rows are also counted the way the window's code counts them: as one flat run from the top,
// each expanded row's children right below it in listing order (rowCount, itemAtRow, rowOf).
class FileLister : public QTreeWidget
{
    Q_OBJECT

public:
    // The row picture of the item at `path`, drawn for a screen of the given device-pixel ratio.
    using IconProvider = std::function<QImage(const QString &path, qreal devicePixelRatio)>;

    static constexpr int PathColumn = 1;

    explicit FileLister(QWidget *parent = nullptr);

    // Makes the row pictures; the default gives a transparent 32 by 32 picture.
    void setIconProvider(IconProvider provider);
    // Sounds the beep when a row that is no longer a folder is expanded.
    void setPlatform(PlatformServices *platform) { m_platform = platform; }

    void setHeading(const QString &text);
    QString heading() const;

    // Adds a row for each visible child of `folder`, in listing order, as children of `parent`
    // (top-level rows for null). A folder that is not a readable directory adds nothing.
    void listfiles(const QString &folder, QTreeWidgetItem *parent = nullptr);
    // The same with the parent given by its flat row; -1 for the top level.
    void listfiles(const QString &folder, int row);
    // Adds the entries at once, under `parent` or at the top level.
    void addRows(const QList<FolderEntry> &entries, QTreeWidgetItem *parent = nullptr);

    // The picture of the row for `path`, from the icon provider, at the list's device-pixel ratio.
    QIcon iconFor(const QString &path) const;

    static QString pathOf(const QTreeWidgetItem *item);
    static bool isFolderRow(const QTreeWidgetItem *item);

    int rowCount() const;
    QTreeWidgetItem *itemAtRow(int row) const;
    int rowOf(const QTreeWidgetItem *item) const;
    QString rowText(int row) const;
    QString rowPath(int row) const;

    // The first row, counted the flat way, whose stored path is `path`; -1 or nullptr when
    // none is (an empty path names no row).
    int rowWithPath(const QString &path) const;
    QTreeWidgetItem *itemWithPath(const QString &path) const;

    QTreeWidgetItem *selectedRowItem() const;
    int selectedRow() const; // -1 for none
    // The selected row's item, or nothing when no row is selected.
    std::optional<QString> selectedPath() const;
    // Selects the row (making it current) or, for -1, clears the selection.
    void setSelectedRow(int row);
    void removeRow(int row);
    void setRowExpanded(int row, bool expanded);

    // Brings the rows under `parent` (the top level for null) in line with `entries`, given in
    // list order: rows whose item is gone are removed, new items get rows in their place, and
    // the rows that stay keep their selection and their expanded children.
    void syncRows(QTreeWidgetItem *parent, const QList<FolderEntry> &entries);
    // The paths of the expanded rows, from the top.
    QStringList expandedPaths() const;

    // Keeps the top-level rows for which `keep(text, path)` holds, walking from the last row up.
    void keepTopLevelRows(const std::function<bool(const QString &text, const QString &path)> &keep);
    // Sorts the top-level rows by their text, ignoring case; rows keep their children.
    void sortTopLevelRows();

    // Calls `visit` for every row from the top, children of expanded rows right after their
    // parent. The walk sees rows that `visit` itself adds by expanding the row it was given.
    void walkRows(const std::function<void(QTreeWidgetItem *)> &visit) const;

Q_SIGNALS:
    // The selection changed, by the user or by the program.
    void rowSelectionChanged();

protected:
    void initViewItemOption(QStyleOptionViewItem *option) const override;

private:
    void expandRow(QTreeWidgetItem *item);
    void collapseRow(QTreeWidgetItem *item);
    void dropRowsBelow(QTreeWidgetItem *item);
    void releaseSelection(const QTreeWidgetItem *goingAway, bool withItself);

    IconProvider m_iconProvider;
    PlatformServices *m_platform = nullptr;
    // Most providers hand back one shared picture for many rows; its icon is made once.
    mutable qint64 m_lastIconKey = 0;
    mutable QIcon m_lastIcon;
};
