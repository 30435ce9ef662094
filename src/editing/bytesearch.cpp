/*
 * Searches a file's raw bytes for an ASCII word, case ignored, and turns each match into a line, a
 * column and that line's text. hits() steps through findCaseless() matches in order and counts
 * line breaks and UTF-16 units only over the bytes since the previous match, so each byte is
 * scanned about once. Where SSE2 is available, sixteen bytes are tested at a time, and a byte loop
 * finishes whatever is left with the same results.
 */
#include "editing/bytesearch.h"

#include "editing/tabrule.h"
#include "editing/themesearch.h"

#include <QtAlgorithms>

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A tab is one character but shows as spacesPerTab columns, so each tab adds this many columns
// beyond its own.
constexpr int extraPerTab = TabRule::spacesPerTab - 1;
const char utf8Bom[] = "\xEF\xBB\xBF";

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c | 0x20) : c;
}

bool isAsciiLetter(char c)
{
    return lowerAscii(c) >= 'a' && lowerAscii(c) <= 'z';
}

// In "\r\n" only the "\n" is a break, so the pair counts once; a "\r" as the very last byte counts
// as a break. The look at i + 1 may reach past the range being counted, but never past size.
bool isBreak(const char *data, qsizetype size, qsizetype i)
{
    return data[i] == '\n' || (data[i] == '\r' && (i + 1 == size || data[i + 1] != '\n'));
}

// Line breaks in [from, to): "\n", "\r\n" counted once at its "\n", and a lone "\r".
qsizetype lineBreaks(const char *data, qsizetype size, qsizetype from, qsizetype to)
{
    qsizetype breaks = 0;
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i newline = _mm_set1_epi8('\n');
    const __m128i carriageReturn = _mm_set1_epi8('\r');
    // The condition i + 17 <= size keeps the shifted load of data + i + 1 inside the bytes. The
    // last bytes go through the scalar loop, which also handles a final "\r".
    for (; i + 16 <= to && i + 17 <= size; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i + 1));
        // Each set bit in the mask is one "\n" or one "\r" not followed by "\n", so the popcount
        // is the number of breaks in the block.
        const __m128i loneReturn =
            _mm_andnot_si128(_mm_cmpeq_epi8(next, newline), _mm_cmpeq_epi8(here, carriageReturn));
        breaks += qPopulationCount(
            quint32(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(here, newline), loneReturn))));
    }
#endif
    for (; i < to; ++i)
        breaks += isBreak(data, size, i);
    return breaks;
}

// UTF-16 code units of the characters in [from, to): one per character, two beyond U+FFFF.
qsizetype utf16Units(const char *data, qsizetype from, qsizetype to, bool utf8)
{
    if (!utf8)
        return to - from;
    qsizetype units = 0;
    for (qsizetype i = from; i < to; ++i) {
        const auto byte = uchar(data[i]);
        // Continuation bytes (10xxxxxx) add nothing and every other byte adds one. A byte of 0xF0
        // or above starts a four-byte sequence and adds a second unit for the surrogate pair, so
        // "é" in two bytes counts 1 and a four-byte character counts 2.
        units += (byte & 0xC0) != 0x80;
        units += byte >= 0xF0;
    }
    return units;
}

} // namespace

namespace ByteSearch {

bool applies(QByteArrayView bytes, bool utf8, QStringView text)
{
    bool foldsFromBeyondAscii = false;
    for (QChar c : text) {
        if (c.unicode() >= 0x80 || c == u'\n' || c == u'\r')
            return false;
        const char16_t lower = c.toLower().unicode();
        foldsFromBeyondAscii = foldsFromBeyondAscii || lower == u'k' || lower == u's';
    }
    // Latin-1 bytes cannot hold the two folding characters, and a search without "k" or "s" cannot
    // match them. So only UTF-8 searched for one of those letters needs the all-ASCII check.
    if (!utf8 || !foldsFromBeyondAscii)
        return true;
    return std::none_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

qsizetype findCaseless(QByteArrayView bytes, QByteArrayView lowerAscii, qsizetype from)
{
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    const qsizetype length = lowerAscii.size();
    if (length == 0 || from < 0 || size - from < length)
        return -1;
    const auto matchesAt = [&](qsizetype at) {
        for (qsizetype k = 0; k < length; ++k) {
            if (::lowerAscii(data[at + k]) != lowerAscii[k])
                return false;
        }
        return true;
    };
    qsizetype at = from;
#if defined(__SSE2__)
    // Sixteen places at a time: those whose first and last characters fit are checked in full.
    // OR-ing 0x20 into a byte makes it equal to a lower-case letter only when it is that letter
    // in either case.
    const char first = lowerAscii[0];
    const char last = lowerAscii[length - 1];
    const __m128i firstWanted = _mm_set1_epi8(first);
    const __m128i lastWanted = _mm_set1_epi8(last);
    const __m128i firstFold = _mm_set1_epi8(isAsciiLetter(first) ? 0x20 : 0);
    const __m128i lastFold = _mm_set1_epi8(isAsciiLetter(last) ? 0x20 : 0);
    // The loop runs while the last byte read for the block's sixteenth place, at + length + 14,
    // lies inside the data. Later places fall to the scalar loop below, which starts where this
    // loop stopped.
    for (; at + length - 1 + 16 <= size; at += 16) {
        const __m128i firsts =
            _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at)), firstFold);
        const __m128i lasts = _mm_or_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + at + length - 1)), lastFold);
        quint32 candidates = quint32(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(firsts, firstWanted), _mm_cmpeq_epi8(lasts, lastWanted))));
        while (candidates != 0) {
            // Candidates are tried lowest bit first, so the earliest match in the block is
            // returned; clearing the lowest bit moves on to the next candidate.
            const qsizetype candidate = at + qCountTrailingZeroBits(candidates);
            if (matchesAt(candidate))
                return candidate;
            candidates &= candidates - 1;
        }
    }
#endif
    for (; at + length <= size; ++at) {
        if (matchesAt(at))
            return at;
    }
    return -1;
}

QList<ThemeSearchHit> hits(QByteArrayView bytes, bool utf8, QStringView text)
{
    QList<ThemeSearchHit> found;
    if (text.isEmpty())
        return found;
    // applies() has ruled out non-ASCII text, so toLatin1 loses nothing and the needle is the
    // lower-case ASCII that findCaseless expects.
    const QByteArray needle = text.toLatin1().toLower();
    const char *data = bytes.data();
    const qsizetype size = bytes.size();
    const qsizetype begin = utf8 && bytes.startsWith(utf8Bom) ? 3 : 0;
    // A hit's width in columns: "a\tb" gives three characters plus extraPerTab for its tab.
    const int lengthShown = int(text.size() + text.count(u'\t') * extraPerTab);

    // Counted so far: the line breaks up to `counted`, and the columns of the current line up to
    // `columnAt`. Each byte is looked at about once, however many hits a long line holds.
    qsizetype counted = begin;
    int line = 0;
    qsizetype lineStart = begin;
    qsizetype columnAt = begin;
    qsizetype units = 0;
    qsizetype tabs = 0;
    QString lineText;
    for (qsizetype at = findCaseless(bytes, needle, begin); at >= 0;
         at = findCaseless(bytes, needle, at + needle.size())) {
        const qsizetype breaks = lineBreaks(data, size, counted, at);
        counted = at;
        if (breaks > 0) {
            line += int(breaks);
            lineStart = at;
            // The scan goes back from the hit to the byte after the last "\n" or "\r", or to
            // begin. The new line's counts and its text start again from there.
            while (lineStart > begin && data[lineStart - 1] != '\n' && data[lineStart - 1] != '\r')
                --lineStart;
            columnAt = lineStart;
            units = 0;
            tabs = 0;
            lineText.clear();
        }
        units += utf16Units(data, columnAt, at, utf8);
        tabs += std::count(data + columnAt, data + at, '\t');
        columnAt = at;
        // lineText is null only on a line with no hit yet, because clear() makes it null. So each
        // line is decoded once and every hit on it shares that string.
        if (lineText.isNull()) {
            const char *end = data + at;
            while (end < data + size && *end != '\n' && *end != '\r')
                ++end;
            const auto length = qsizetype(end - (data + lineStart));
            lineText = utf8 ? QString::fromUtf8(data + lineStart, length)
                            : QString::fromLatin1(data + lineStart, length);
        }
        ThemeSearchHit hit;
        hit.line = line;
        // For a line "\tfoo" with the hit at "foo", units is 1 and tabs is 1, so the column is 1 +
        // extraPerTab, which equals spacesPerTab.
        hit.column = int(units + tabs * extraPerTab);
        hit.length = lengthShown;
        hit.lineText = lineText;
        found.append(std::move(hit));
    }
    return found;
}

} // namespace ByteSearch
