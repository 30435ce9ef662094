#include "editing/tabrule.h"

#include <algorithm>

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
    // Built by appending: replacing in place moves the rest of the text at every tab.
    QByteArray out(bytes.size() + tabs * (spacesPerTab - 1), Qt::Uninitialized);
    char *to = out.data();
    for (const char c : std::as_const(bytes)) {
        if (c == '\t')
            to = std::fill_n(to, spacesPerTab, ' ');
        else
            *to++ = c;
    }
    return out;
}

} // namespace TabRule
