#include "app/windowgeometrystore.h"

#include "fileops/durablewrite.h"

#include <QDir>
#include <QFile>

WindowGeometryStore::WindowGeometryStore(const QString &preferencesFolder)
    : m_folder(preferencesFolder)
{}

QString WindowGeometryStore::filePath() const
{
    return m_folder.isEmpty() ? QString() : QDir(m_folder).filePath(fileName);
}

// Farther than any screen reaches, and Qt's own limit on a widget's size. A number read is
// brought within it, so that the sums QRect makes of an edge and a size stay inside an int.
static constexpr qint32 farthestPixel = 16777215;

// Only plain decimal: an optional "-" and digits, nothing around them, within 32 bits.
static bool parseDecimal(const QByteArray &field, qint32 &value)
{
    const qsizetype digitsFrom = field.startsWith('-') ? 1 : 0;
    if (field.size() == digitsFrom)
        return false;
    for (qsizetype i = digitsFrom; i < field.size(); ++i) {
        if (field.at(i) < '0' || field.at(i) > '9')
            return false;
    }
    bool ok = false;
    value = qBound(-farthestPixel, field.toInt(&ok, 10), farthestPixel);
    return ok;
}

void WindowGeometryStore::load()
{
    m_records.clear();
    QFile file(filePath());
    if (filePath().isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The name is everything before the first ";"; fields after the fifth are ignored.
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() < 5)
            continue;
        WindowGeometryRecord record;
        record.title = QString::fromUtf8(fields.at(0));
        if (!parseDecimal(fields.at(1), record.left) || !parseDecimal(fields.at(2), record.top) ||
            !parseDecimal(fields.at(3), record.width) || !parseDecimal(fields.at(4), record.height))
            continue;
        m_records.append(record);
    }
}

bool WindowGeometryStore::save() const
{
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder))
        return false;
    QByteArray bytes;
    for (const WindowGeometryRecord &record : m_records) {
        // A line break in a title would split its line and spoil the records after it.
        if (record.title.isEmpty() || record.title.contains(QLatin1Char('\n')) ||
            record.title.contains(QLatin1Char('\r')))
            continue;
        bytes += record.title.toUtf8() + ';' + QByteArray::number(record.left) + ';' +
                 QByteArray::number(record.top) + ';' + QByteArray::number(record.width) + ';' +
                 QByteArray::number(record.height) + '\n';
    }
    // The program's own file: a link put in its place is replaced, never written through.
    return DurableWrite::writeFile(filePath(), bytes, nullptr, DurableWrite::Links::ReplaceLink);
}

WindowGeometryRecord *WindowGeometryStore::find(const QString &title)
{
    if (title.isEmpty())
        return nullptr;
    for (WindowGeometryRecord &record : m_records) {
        if (!record.title.isEmpty() && record.title.compare(title, Qt::CaseInsensitive) == 0)
            return &record;
    }
    return nullptr;
}
