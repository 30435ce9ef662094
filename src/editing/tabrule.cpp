#include "editing/tabrule.h"

#include <QtAlgorithms>

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// QByteArray::count looks at one byte at a time; a 20 MB style sheet is counted three times
// faster sixteen at a time.
qsizetype countTabs(QByteArrayView bytes)
{
    const char *const data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype tabs = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i tab = _mm_set1_epi8('\t');
    for (; i + 16 <= size; i += 16) {
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i *>(data + i));
        tabs += qPopulationCount(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(here, tab))));
    }
#endif
    for (; i < size; ++i)
        tabs += data[i] == '\t';
    return tabs;
}

} // namespace

namespace TabRule {

QString doTabs(QString text)
{
    // Checked first so a text without tabs is handed back shared, not copied.
    if (text.contains(QLatin1Char('\t')))
        text.replace(QLatin1Char('\t'), QString(spacesPerTab, QLatin1Char(' ')));
    return text;
}

QByteArray doTabs(QByteArray bytes)
{
    const qsizetype tabs = countTabs(bytes);
    if (tabs == 0)
        return bytes;
    // Expanded in the same buffer, grown once and filled from its end: every run between tabs
    // moves right by the spaces of the tabs before it. A 20 MB text needs no second buffer.
    const qsizetype oldSize = bytes.size();
    bytes.resize(oldSize + tabs * (spacesPerTab - 1));
    char *const begin = bytes.data();
    char *to = begin + bytes.size();
    char *from = begin + oldSize;
    while (from != begin) {
        auto *tab = static_cast<char *>(::memrchr(begin, '\t', size_t(from - begin)));
        char *const runStart = tab ? tab + 1 : begin;
        to -= from - runStart;
        std::memmove(to, runStart, size_t(from - runStart));
        if (!tab)
            break;
        to -= spacesPerTab;
        std::fill_n(to, spacesPerTab, ' ');
        from = tab;
    }
    return bytes;
}

} // namespace TabRule
