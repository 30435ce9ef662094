#pragma once

#include <QString>
#include <QStringList>

// The kinds of file that choosers offer and drop targets accept: "application", "image", "all".
struct FileTypeSet
{
    QString name;
    QStringList extensions; // with the dot, lower case; empty admits any file

    bool admits(const QString &fileName) const;
    // A chooser filter such as "image (*.png *.PNG ...)"; "" for a set that admits anything.
    QString nameFilter() const;
};

namespace FileTypeSets {
const FileTypeSet &application();
const FileTypeSet &image();
const FileTypeSet &all();
} // namespace FileTypeSets
