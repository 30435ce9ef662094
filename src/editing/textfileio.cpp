#include "editing/textfileio.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool TextFileIO::readWhole(const QString &path, QByteArray *bytes, QString *error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return fail(error, QStringLiteral("The file does not exist."));
    // Only regular files: opening a FIFO would block for ever, a folder has no text.
    if (!info.isFile())
        return fail(error, QStringLiteral("The item is not a plain file."));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    *bytes = std::move(content);
    return true;
}

bool TextFileIO::writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    if (QFileInfo(path).isDir())
        return fail(error, QStringLiteral("The item is a folder."));
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        return fail(error, file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return fail(error, reason);
    }
    if (!file.commit())
        return fail(error, file.errorString());
    return true;
}
