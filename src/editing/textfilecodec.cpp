#include "editing/textfilecodec.h"

#include <QStringDecoder>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Copies the run of plain ASCII at the start of `chars` as bytes, eight units at a
// time, and returns how many were copied; stops early at anything else, and at '\n'
// unless '\n' is written as it stands. Most of a style sheet is such runs.
qsizetype copyAsciiRun(const char16_t *chars, qsizetype size, char *out, bool newlineAsIs)
{
    qsizetype done = 0;
#if defined(__SSE2__)
    const __m128i nonAscii = _mm_set1_epi16(short(0xFF80));
    const __m128i zero = _mm_setzero_si128();
    const __m128i newline = _mm_set1_epi16(u'\n');
    for (; done + 8 <= size; done += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i *>(chars + done));
        __m128i plain = _mm_cmpeq_epi16(_mm_and_si128(units, nonAscii), zero);
        if (!newlineAsIs)
            plain = _mm_andnot_si128(_mm_cmpeq_epi16(units, newline), plain);
        if (_mm_movemask_epi8(plain) != 0xFFFF)
            break;
        _mm_storel_epi64(reinterpret_cast<__m128i *>(out + done), _mm_packus_epi16(units, units));
    }
#else
    Q_UNUSED(chars);
    Q_UNUSED(size);
    Q_UNUSED(out);
    Q_UNUSED(newlineAsIs);
#endif
    return done;
}

} // namespace

bool TextFileCodec::isValidUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const unsigned char *>(bytes.data());
    const unsigned char *const end = at + bytes.size();
    while (at < end) {
        // Most of a style sheet is ASCII: eight bytes at a time while none has its top bit.
        while (end - at >= 8) {
            quint64 word;
            memcpy(&word, at, sizeof word);
            if (word & 0x8080808080808080ULL)
                break;
            at += 8;
        }
        if (at == end)
            break;
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        int follow;
        unsigned char low = 0x80, high = 0xBF; // the allowed range of the second byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            follow = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            follow = 2;
            if (lead == 0xE0)
                low = 0xA0; // overlong
            else if (lead == 0xED)
                high = 0x9F; // surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            follow = 3;
            if (lead == 0xF0)
                low = 0x90; // overlong
            else if (lead == 0xF4)
                high = 0x8F; // above U+10FFFF
        } else {
            return false;
        }
        if (end - at <= follow || at[1] < low || at[1] > high)
            return false;
        for (int i = 2; i <= follow; ++i) {
            if ((at[i] & 0xC0) != 0x80)
                return false;
        }
        at += follow + 1;
    }
    return true;
}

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
    // One pass straight into bytes: a commit of a large file should cost little more
    // than its write. The buffer is sized for the worst case (three bytes for one
    // UTF-16 unit, two for a line break) and cut to length at the end.
    EncodedText result;
    const bool latin1 = format.encoding == TextDocumentFormat::Encoding::Latin1;
    const bool bom = !latin1 && format.byteOrderMark;
    const TextDocumentFormat::LineEnding ending = format.lineEnding;
    const char16_t *chars = text.utf16();
    const qsizetype size = text.size();

    QByteArray bytes(qsizetype(bom ? utf8BomLength : 0) + size * (latin1 ? 2 : 3), Qt::Uninitialized);
    char *out = bytes.data();
    if (bom)
        out = std::copy_n(utf8Bom, utf8BomLength, out);

    const bool newlineAsIs = ending == TextDocumentFormat::LineEnding::Lf;
    for (qsizetype i = 0; i < size; ++i) {
        const qsizetype run = copyAsciiRun(chars + i, size - i, out, newlineAsIs);
        out += run;
        i += run;
        if (i == size)
            break;
        const char16_t c = chars[i];
        if (isLineBreak(c)) {
            if (ending == TextDocumentFormat::LineEnding::CrLf) {
                *out++ = '\r';
                *out++ = '\n';
            } else {
                *out++ = ending == TextDocumentFormat::LineEnding::Cr ? '\r' : '\n';
            }
        } else if (c < 0x80) {
            *out++ = char(c);
        } else if (latin1) {
            if (c > 0xFF) {
                const qsizetype length = QChar::isHighSurrogate(c) && i + 1 < size ? 2 : 1;
                result.error = QStringLiteral("The character “%1” cannot be written in this file's character set "
                                              "(ISO Latin-1).")
                                   .arg(text.sliced(i, length));
                return result;
            }
            *out++ = char(c);
        } else if (c < 0x800) {
            *out++ = char(0xC0 | (c >> 6));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (!QChar::isSurrogate(c)) {
            *out++ = char(0xE0 | (c >> 12));
            *out++ = char(0x80 | ((c >> 6) & 0x3F));
            *out++ = char(0x80 | (c & 0x3F));
        } else if (QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(chars[i + 1])) {
            const char32_t u = QChar::surrogateToUcs4(c, chars[++i]);
            *out++ = char(0xF0 | (u >> 18));
            *out++ = char(0x80 | ((u >> 12) & 0x3F));
            *out++ = char(0x80 | ((u >> 6) & 0x3F));
            *out++ = char(0x80 | (u & 0x3F));
        } else {
            result.error = QStringLiteral("The text holds a broken character that cannot be written as UTF-8.");
            return result;
        }
    }
    bytes.truncate(out - bytes.constData());
    result.bytes = std::move(bytes);
    return result;
}
