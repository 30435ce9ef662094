#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <initializer_list>

// Whole-file reads and writes of the user's text files, bytes untouched.
class TextFileIO
{
public:
    // Reads a regular file whole, in binary mode (a text-mode read would drop every
    // carriage return). False with `error` set when it cannot be read.
    static bool readWhole(const QString &path, QByteArray *bytes, QString *error = nullptr);

    // Replaces the file atomically and durably (a failure leaves it as it was). A file
    // reached through a symbolic link is refused, and so is a folder that cannot hold the
    // new file beside the old one. False with `error` set on failure.
    static bool writeWhole(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // The same, with the file's bytes in consecutive pieces.
    static bool writeWhole(const QString &path, std::initializer_list<QByteArrayView> pieces,
                           QString *error = nullptr);
};
