#include "editing/tabrule.h"

#include <algorithm>
#include <cstring>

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
    const qsizetype tabs = bytes.count('\t');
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
