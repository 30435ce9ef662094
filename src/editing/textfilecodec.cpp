#include "editing/textfilecodec.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

constexpr char utf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype utf8BomLength = 3;

constexpr char16_t lineSeparator = 0x2028;
constexpr char16_t paragraphSeparator = 0x2029;

// Characters that the editor's document turns into block breaks of its own (the
// separators and the two code points it uses to mark frames), so a file holding
// them cannot be shown and written back unchanged.
bool isDocumentBreak(char16_t c)
{
    return c == lineSeparator || c == paragraphSeparator || c == 0xFDD0 || c == 0xFDD1;
}

bool isLineBreak(char16_t c)
{
    return c == u'\n' || c == paragraphSeparator || c == lineSeparator;
}

} // namespace

QString TextFileCodec::mixedLineEndingsNotice()
{
    return QStringLiteral("Read-only: this file mixes line endings, so it is shown but not rewritten.");
}

QString TextFileCodec::separatorNotice()
{
    return QStringLiteral(
        "Read-only: this file holds Unicode line or paragraph separators, so it is shown but not rewritten.");
}

QString TextFileCodec::inexactNotice()
{
    return QStringLiteral("Read-only: this file cannot be written back exactly as it was read.");
}

DecodedText TextFileCodec::decode(const QByteArray &bytes)
{
    DecodedText result;
    const bool hasBom = bytes.startsWith(utf8Bom);
    {
        // Stateless: the default decoder silently drops an incomplete sequence at the
        // end instead of reporting it. The first BOM is taken off by hand, so any
        // further U+FEFF is kept as a character.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        result.text = decoder(QByteArrayView(bytes).sliced(hasBom ? utf8BomLength : 0));
        if (decoder.hasError()) {
            // Latin-1 maps every byte to one character, so nothing is lost.
            result.text = QString::fromLatin1(bytes);
            result.format.encoding = TextDocumentFormat::Encoding::Latin1;
        } else {
            result.format.byteOrderMark = hasBom;
        }
    }

    qsizetype lf = 0, crlf = 0, cr = 0;
    bool documentBreaks = false;
    const char16_t *chars = reinterpret_cast<const char16_t *>(result.text.constData());
    const qsizetype size = result.text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (c == u'\r') {
            if (i + 1 < size && chars[i + 1] == u'\n') {
                ++crlf;
                ++i;
            } else {
                ++cr;
            }
        } else if (c == u'\n') {
            ++lf;
        } else if (isDocumentBreak(c)) {
            documentBreaks = true;
        }
    }

    if (crlf + cr > 0) {
        QString lines(size - crlf, Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(lines.data());
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = chars[i];
            if (c != u'\r')
                *out++ = c;
            else if (i + 1 < size && chars[i + 1] == u'\n')
                *out++ = u'\n', ++i;
            else
                *out++ = u'\n';
        }
        result.text = lines;
    }

    const int kinds = (lf > 0) + (crlf > 0) + (cr > 0);
    if (crlf > 0 && kinds == 1)
        result.format.lineEnding = TextDocumentFormat::LineEnding::CrLf;
    else if (cr > 0 && kinds == 1)
        result.format.lineEnding = TextDocumentFormat::LineEnding::Cr;

    if (kinds > 1) {
        result.exact = false;
        result.notice = mixedLineEndingsNotice();
    } else if (documentBreaks) {
        result.exact = false;
        result.notice = separatorNotice();
    } else if (encode(result.text, result.format).bytes != bytes) {
        // The rules above should make this unreachable; it is the last word all the same.
        result.exact = false;
        result.notice = inexactNotice();
    }
    return result;
}

EncodedText TextFileCodec::encode(QStringView text, const TextDocumentFormat &format)
{
    EncodedText result;
    const bool latin1 = format.encoding == TextDocumentFormat::Encoding::Latin1;
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();

    qsizetype breaks = 0;
    bool separators = false;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = chars[i];
        if (isLineBreak(c)) {
            ++breaks;
            separators = separators || c != u'\n';
        } else if (latin1 && c > 0xFF) {
            const qsizetype length = QChar::isHighSurrogate(c) && i + 1 < size ? 2 : 1;
            result.error = QStringLiteral("The character “%1” cannot be written in this file's character set "
                                          "(ISO Latin-1).")
                               .arg(text.sliced(i, length));
            return result;
        }
    }

    QString rewritten;
    QStringView lines = text;
    const bool crlf = format.lineEnding == TextDocumentFormat::LineEnding::CrLf;
    if (separators || (breaks > 0 && format.lineEnding != TextDocumentFormat::LineEnding::Lf)) {
        rewritten = QString(size + (crlf ? breaks : 0), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(rewritten.data());
        const char16_t ending = format.lineEnding == TextDocumentFormat::LineEnding::Cr ? u'\r' : u'\n';
        for (qsizetype i = 0; i < size; ++i) {
            const char16_t c = chars[i];
            if (!isLineBreak(c)) {
                *out++ = c;
            } else {
                if (crlf)
                    *out++ = u'\r';
                *out++ = ending;
            }
        }
        lines = rewritten;
    }

    if (latin1) {
        result.bytes = lines.toLatin1();
        return result;
    }
    // Stateless, so a lone surrogate at the very end is an error rather than kept back;
    // a stateless encoder writes no byte order mark, so that is added by hand.
    QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    result.bytes = encoder(lines);
    if (encoder.hasError()) {
        result.bytes.clear();
        result.error = QStringLiteral("The text holds a broken character that cannot be written as UTF-8.");
    } else if (format.byteOrderMark) {
        result.bytes.prepend(utf8Bom, utf8BomLength);
    }
    return result;
}
