#pragma once

#include <QByteArray>
#include <QString>

// Whole-file reads and writes of the user's text files, bytes untouched.
class TextFileIO
{
public:
    // Reads a regular file whole, in binary mode (a text-mode read would drop every
    // carriage return). False with `error` set when it cannot be read.
    static bool readWhole(const QString &path, QByteArray *bytes, QString *error = nullptr);

    // Replaces the file atomically (a failure leaves it as it was). In a folder that
    // cannot hold the temporary file, a writable file is written in place instead, so
    // a theme file stays saveable there. False with `error` set on failure.
    static bool writeWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);
};
