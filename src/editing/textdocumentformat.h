#pragma once

// How a text file's bytes were laid out, so its text can be written back in the
// same form: the character set, a leading byte order mark and the line ending.
struct TextDocumentFormat
{
    enum class Encoding { Utf8, Latin1 };
    enum class LineEnding { Lf, CrLf, Cr };

    Encoding encoding = Encoding::Utf8;
    bool byteOrderMark = false;
    LineEnding lineEnding = LineEnding::Lf;

    bool operator==(const TextDocumentFormat &other) const
    {
        return encoding == other.encoding && byteOrderMark == other.byteOrderMark
               && lineEnding == other.lineEnding;
    }
    bool operator!=(const TextDocumentFormat &other) const { return !(*this == other); }
};
