#pragma once

#include "editing/textdocumentformat.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

// A file's text as the editor shows it: line breaks as '\n', plus what is needed to
// turn it back into the very same bytes.
struct DecodedText
{
    QString text;
    TextDocumentFormat format;
    // False when writing `text` back would not give the bytes that were read; such a
    // file is shown read-only and `notice` says why in one line.
    bool exact = true;
    QString notice;
};

struct EncodedText
{
    QByteArray bytes;
    QString error; // empty when `bytes` holds the whole text
    bool ok() const { return error.isEmpty(); }
};

// Turns the bytes of a user's text file into text and back without losing a byte:
// valid UTF-8 (with or without a byte order mark) or else Latin-1, which maps every
// byte to a character, and one line-ending style.
class TextFileCodec
{
public:
    static DecodedText decode(const QByteArray &bytes);

    // `text` separates lines with '\n'; U+2029 and U+2028 (the editor's block and line
    // separators) count as line breaks too. A character that the file's character set
    // cannot hold is an error, never a silent substitute.
    static EncodedText encode(QStringView text, const TextDocumentFormat &format);

    // Well-formed UTF-8 throughout: no overlong form, surrogate or code point above
    // U+10FFFF, and no sequence cut off at the end. Checks without decoding.
    static bool isValidUtf8(QByteArrayView bytes);

    // The notices shown for files that open read-only.
    static QString mixedLineEndingsNotice();
    static QString separatorNotice();
    static QString inexactNotice();
};
