/*
 * Helpers for fuzz targets: FUZZ_CHECK prints the failed condition with its file and line to
 * stderr and aborts. putBytes and bytesOf write a fuzz input to a file and read it back, so a
 * target can run code that works on paths.
 */
#pragma once

#include <QFile>

#include <cstdio>
#include <cstdlib>

// A promise of the code under test that the input broke: libFuzzer keeps the input as a crash.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: does not hold: %s\n", __FILE__, __LINE__, #condition);              \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)

inline void putBytes(const QString &path, const char *data, size_t size)
{
    QFile file(path);
    // If the file cannot be opened or the write falls short, the process aborts, so a target never
    // goes on to read back a partial input.
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(data, qint64(size)) == qint64(size));
}

inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
