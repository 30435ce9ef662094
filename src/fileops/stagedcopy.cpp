#include "fileops/stagedcopy.h"

#include "fileops/copyfileorfolder.h"
#include "fileops/copyprogress.h"
#include "fileops/renamenoreplace.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// The copy keeps read-only folders read-only, which would stop removing what is in them.
void removeStaging(QTemporaryDir &staging)
{
    QDirIterator folders(staging.path(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
    while (folders.hasNext()) {
        const QString folder = folders.next();
        QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                          | QFileDevice::ReadOwner);
    }
    staging.remove();
}

} // namespace

QString copyIntoPlace(const QString &source, const QString &folder, const QString &name,
                      QStringList *failures, CopyProgress *progress)
{
    failures->clear();
    const QString target = QDir(folder).filePath(name);
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        failures->append(QStringLiteral("An item named \"%1\" already exists in \"%2\".").arg(name, folder));
        return QString();
    }

    // A leading "." keeps the unfinished copy out of every list.
    QTemporaryDir staging(QDir(folder).filePath(QStringLiteral(".lumbrook-copy-XXXXXX")));
    if (!staging.isValid()) {
        failures->append(
            QStringLiteral("Could not make a temporary folder in \"%1\": %2").arg(folder, staging.errorString()));
        return QString();
    }
    staging.setAutoRemove(false);

    *failures = copyFileOrFolder(source, staging.path(), name, progress);
    // The last look before the rename: up to here a cancel leaves nothing, after it the copy
    // is whole and in place.
    const bool cancelled = progress && progress->isCancelled();
    if (cancelled) {
        failures->clear();
    } else if (failures->isEmpty()) {
        QString error;
        if (!renameNoReplace(staging.filePath(name), target, &error))
            failures->append(QStringLiteral("Could not move the copy to \"%1\": %2").arg(target, error));
    }
    removeStaging(staging);
    return !cancelled && failures->isEmpty() ? target : QString();
}
