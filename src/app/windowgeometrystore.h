#pragma once

#include <QList>
#include <QRect>
#include <QString>

// Where one window's content area stood and how large it was, keyed by its title.
struct WindowGeometryRecord
{
    QString title;
    qint32 left = 0;
    qint32 top = 0;
    qint32 width = 0;
    qint32 height = 0;

    QRect rect() const { return QRect(left, top, width, height); }
};

// The window records of the run and their file
// "Lumbrook_WindowData" in the preferences folder: one "name;left;top;width;height"
// line per record, in the order the records were added.
class WindowGeometryStore
{
public:
    static inline const QString fileName = QStringLiteral("Lumbrook_WindowData");

    explicit WindowGeometryStore(const QString &preferencesFolder = QString());

    // Replaces the records by those of the file; a missing file gives none.
    // Lines without five ";"-fields or with a number that is not a decimal integer are
    // skipped rather than applied as a wild geometry; a number farther out than any screen
    // reaches is brought within that reach.
    void load();
    // Writes every named record atomically; false when the file could not be written.
    bool save() const;

    // The first record whose name equals `title`, ignoring letter case; nullptr if none.
    WindowGeometryRecord *find(const QString &title);

    // Adds a record after the others; find() keeps answering the first of a title.
    void add(const WindowGeometryRecord &record) { m_records.append(record); }
    const QList<WindowGeometryRecord> &records() const { return m_records; }

    QString filePath() const;

private:
    QString m_folder;
    QList<WindowGeometryRecord> m_records;
};
