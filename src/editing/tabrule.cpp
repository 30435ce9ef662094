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
    // Built by copying the runs between tabs: replacing in place moves the rest of the text
    // at every tab.
    QByteArray out(bytes.size() + tabs * (spacesPerTab - 1), Qt::Uninitialized);
    char *to = out.data();
    const char *from = bytes.constData();
    const char *const end = from + bytes.size();
    while (from != end) {
        const auto *tab = static_cast<const char *>(std::memchr(from, '\t', size_t(end - from)));
        const char *const runEnd = tab ? tab : end;
        to = std::copy(from, runEnd, to);
        if (!tab)
            break;
        to = std::fill_n(to, spacesPerTab, ' ');
        from = tab + 1;
    }
    return out;
}

} // namespace TabRule
