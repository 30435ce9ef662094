/*
 * Shows search results as a flat table. m_files keeps every appended file in order. m_rows holds
 * one row per hit as a pair of file index and hit index, with a hit index of -1 for an unreadable
 * file. data and targetAt follow that pair back into m_files. append adds results in batches,
 * signalling only the rows it inserts, and clear resets everything, including m_hitCount.
 */
#include "browser/themesearchmodel.h"

#include "editing/tabrule.h"

#include <algorithm>

namespace {

// A minified style sheet is one line of many thousand characters; the list shows the part
// around the match.
constexpr int shownBefore = 40;
// The most characters of a line the Text column shows.
constexpr int shownInAll = 240;

} // namespace

ThemeSearchModel::ThemeSearchModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

int ThemeSearchModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ThemeSearchModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ThemeSearchModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case FileColumn:
        return QStringLiteral("File");
    case LineColumn:
        return QStringLiteral("Line");
    case TextColumn:
        return QStringLiteral("Text");
    default:
        return QVariant();
    }
}

QVariant ThemeSearchModel::data(const QModelIndex &index, int role) const
{
    // Rows past the end yield nothing rather than reading out of range.
    if (!index.isValid() || index.row() >= m_rows.size())
        return QVariant();
    const Row &row = m_rows.at(index.row());
    const ThemeSearchFile &file = m_files.at(row.file);
    if (role == Qt::ToolTipRole && index.column() == FileColumn)
        return file.path;
    if (role == Qt::TextAlignmentRole && index.column() == LineColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return QVariant();
    switch (index.column()) {
    case FileColumn:
        return file.relativePath;
    case LineColumn:
        // Lines are stored from zero and shown from one.
        return row.hit < 0 ? QVariant() : QVariant(file.hits.at(row.hit).line + 1);
    case TextColumn:
        if (row.hit < 0)
            return QStringLiteral("Could not be read: %1").arg(file.error);
        return lineShown(file.hits.at(row.hit));
    default:
        return QVariant();
    }
}

QString ThemeSearchModel::lineShown(const ThemeSearchHit &hit) const
{
    // Columns count the line as the editor shows it, tabs as spaces; so does this.
    const QString line = TabRule::doTabs(hit.lineText);
    qsizetype from = 0;
    // Leading indentation is skipped, so the text starts at its first visible character.
    while (from < line.size() && line.at(from).isSpace())
        ++from;
    // Far along a long line, the text just before the match is what tells hits apart.
    const bool cutBefore = line.size() - from > shownInAll && hit.column - shownBefore > from;
    if (cutBefore)
        from = hit.column - shownBefore;
    const bool cutAfter = line.size() - from > shownInAll;
    const QString ellipsis(QChar(0x2026));
    return (cutBefore ? ellipsis : QString()) + line.mid(from, shownInAll) +
           (cutAfter ? ellipsis : QString());
}

void ThemeSearchModel::clear()
{
    beginResetModel();
    m_files.clear();
    m_rows.clear();
    m_hitCount = 0;
    endResetModel();
}

void ThemeSearchModel::append(const QList<ThemeSearchFile> &files)
{
    QList<Row> added;
    for (const ThemeSearchFile &file : files) {
        // The pointer offset gives the file's position within this batch. Adding the current count
        // makes it its index in m_files once appended.
        const int fileIndex = int(m_files.size() + (&file - files.constData()));
        if (file.kind == ThemeSearchFile::Kind::Unreadable)
            added.append({fileIndex, -1});
        for (int hit = 0; hit < file.hits.size(); ++hit)
            added.append({fileIndex, hit});
    }
    // Files without rows are still stored so that the indexes of later batches stay aligned. No
    // rows change, so no insert is signalled.
    if (added.isEmpty()) {
        m_files.append(files);
        return;
    }
    const int first = int(m_rows.size());
    // The views are told before the rows change, and the new rows follow the existing ones.
    beginInsertRows(QModelIndex(), first, first + int(added.size()) - 1);
    m_files.append(files);
    m_rows.append(added);
    for (const Row &row : std::as_const(added))
        m_hitCount += row.hit >= 0;
    endInsertRows();
}

int ThemeSearchModel::filesWithHits() const
{
    return int(std::count_if(m_files.cbegin(), m_files.cend(),
                             [](const ThemeSearchFile &file) { return !file.hits.isEmpty(); }));
}

ThemeSearchModel::Target ThemeSearchModel::targetAt(int row) const
{
    Target target;
    // An out-of-range row gives a default Target, which is not a hit.
    if (row < 0 || row >= m_rows.size())
        return target;
    const Row &at = m_rows.at(row);
    const ThemeSearchFile &file = m_files.at(at.file);
    target.path = file.path;
    if (at.hit >= 0) {
        target.isHit = true;
        target.hit = file.hits.at(at.hit);
    }
    return target;
}
