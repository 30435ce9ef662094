#pragma once

#include "editing/themesearch.h"

#include <QAbstractTableModel>

// The hits of a search across a theme as the find window lists them: one row per hit (file,
// line number, the line's text) and one per file that could not be read. Batches of results
// arrive in order and each is taken in with one insertion, so a search with a hundred thousand
// hits fills the list quickly.
class ThemeSearchModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { FileColumn, LineColumn, TextColumn, ColumnCount };

    // Where a row leads: the file, and the hit in it unless the file could not be read.
    struct Target
    {
        QString path;
        bool isHit = false;
        ThemeSearchHit hit;
    };

    explicit ThemeSearchModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void clear();
    void append(const QList<ThemeSearchFile> &files);
    Target targetAt(int row) const;

    int hitCount() const { return m_hitCount; }
    int unreadableCount() const { return int(m_rows.size()) - m_hitCount; }
    int filesWithHits() const;

private:
    struct Row
    {
        int file;
        int hit; // -1: the row says the file could not be read
    };

    QString lineShown(const ThemeSearchHit &hit) const;

    QList<ThemeSearchFile> m_files;
    QList<Row> m_rows;
    int m_hitCount = 0;
};
