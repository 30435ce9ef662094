#include "themes/folderlisting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <string>
#include <vector>

namespace FolderListing {

namespace {

// What nameLessThan compares first, worked out once per name instead of once per comparison:
// QString::compare ignoring case folds each UTF-16 unit (a low surrogate together with the high
// one before it) and compares the folded values one by one, the shorter text first on a tie.
std::u32string foldedKey(const QString &name)
{
    std::u32string key;
    key.reserve(size_t(name.size()));
    char32_t last = 0;
    for (const QChar unit : name) {
        char32_t code = unit.unicode();
        if (QChar::isLowSurrogate(code) && QChar::isHighSurrogate(last))
            code = QChar::surrogateToUcs4(char16_t(last), char16_t(code));
        last = unit.unicode();
        key.push_back(QChar::toCaseFolded(code));
    }
    return key;
}

} // namespace

bool nameLessThan(const QString &a, const QString &b)
{
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

QSet<QString> hiddenNames(const QString &folder)
{
    QSet<QString> names;
    QFile file(QDir(folder).filePath(QStringLiteral(".hidden")));
    if (!file.open(QIODevice::ReadOnly))
        return names;
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (QByteArray line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty())
            names.insert(QString::fromUtf8(line));
    }
    return names;
}

QList<FolderEntry> children(const QString &folder)
{
    QList<FolderEntry> entries;
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return entries;

    // System brings in broken links, sockets and pipes: they are items of the folder like any other.
    const QDir dir(folderInfo.absoluteFilePath());
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    const QSet<QString> hidden = hiddenNames(dir.path());
    // The folder's path is absolute and clean, so a child's is that and its name: asking each
    // entry for its absolute path cleans the same text again, row after row.
    QString base = dir.path();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');

    entries.reserve(infos.size());
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')) || hidden.contains(name))
            continue;
        entries.append({name, base + name, info.isDir() && !info.isSymLink()});
    }
    sortByName(entries);
    return entries;
}

QList<qsizetype> nameOrder(const QStringList &names)
{
    // Each name is folded once, not in every comparison: a big folder sorts in a fraction of the
    // time. The folded keys compare as QString::compare ignoring case does.
    struct Keyed
    {
        std::u32string key;
        qsizetype index;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keyed.push_back({foldedKey(names.at(i)), i});
    std::stable_sort(keyed.begin(), keyed.end(), [&names](const Keyed &a, const Keyed &b) {
        const int folded = a.key.compare(b.key);
        return folded != 0 ? folded < 0
                           : QString::compare(names.at(a.index), names.at(b.index), Qt::CaseSensitive) < 0;
    });
    QList<qsizetype> order;
    order.reserve(names.size());
    for (const Keyed &entry : keyed)
        order.append(entry.index);
    return order;
}

void sortByName(QList<FolderEntry> &entries)
{
    QStringList names;
    names.reserve(entries.size());
    for (const FolderEntry &entry : entries)
        names.append(entry.name);
    QList<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const qsizetype index : nameOrder(names))
        sorted.append(std::move(entries[index]));
    entries = std::move(sorted);
}

} // namespace FolderListing
