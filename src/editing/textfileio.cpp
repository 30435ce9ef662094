/*
 * Reads a user's file whole and hands every write straight to `DurableWrite`, adding only checks
 * of existence and file type before a read.
 */
#include "editing/textfileio.h"

#include "fileops/durablewrite.h"

#include <QFile>
#include <QFileInfo>

namespace {

// `error` may be null. Returning false lets each caller write `return fail(...)` in one line.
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
    // `*bytes` is assigned only after the error check, so after any failure the caller's buffer
    // keeps what it held before.
    QByteArray content = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return fail(error, file.errorString());
    *bytes = std::move(content);
    return true;
}

bool TextFileIO::writeWhole(const QString &path, const QByteArray &bytes, QString *error)
{
    return DurableWrite::writeFile(path, bytes, error);
}

bool TextFileIO::writeWhole(const QString &path, std::initializer_list<QByteArrayView> pieces, QString *error)
{
    return DurableWrite::writeFile(path, pieces, error);
}
