#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>

// Every item below `root` by relative path: a file's bytes, "link -> target" for a
// symbolic link, "folder" for a folder. Two equal snapshots mean an untouched tree.
inline QMap<QString, QByteArray> treeSnapshot(const QString &root)
{
    QMap<QString, QByteArray> items;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir base(root);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info(path);
        QByteArray value;
        if (info.isSymLink()) {
            value = "link -> " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            value = "folder";
        } else {
            QFile file(path);
            value = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
        }
        items.insert(base.relativeFilePath(path), value);
    }
    return items;
}
