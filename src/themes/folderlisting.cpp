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

    entries.reserve(infos.size());
    for (const QFileInfo &info : infos) {
        const QString name = info.fileName();
        if (name.startsWith(QLatin1Char('.')) || hidden.contains(name))
            continue;
        entries.append({name, info.absoluteFilePath(), info.isDir() && !info.isSymLink()});
    }
    // The order of nameLessThan, with each name folded once: a big folder is sorted in a fraction of
    // the time that folding both names in every comparison takes.
    struct Keyed
    {
        std::u32string key;
        qsizetype index;
    };
    std::vector<Keyed> order;
    order.reserve(size_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i)
        order.push_back({foldedKey(entries.at(i).name), i});
    std::sort(order.begin(), order.end(), [&entries](const Keyed &a, const Keyed &b) {
        const int folded = a.key.compare(b.key);
        return folded != 0 ? folded < 0
                           : QString::compare(entries.at(a.index).name, entries.at(b.index).name,
                                              Qt::CaseSensitive) < 0;
    });
    QList<FolderEntry> sorted;
    sorted.reserve(entries.size());
    for (const Keyed &keyed : order)
        sorted.append(std::move(entries[keyed.index]));
    return sorted;
}

} // namespace FolderListing
