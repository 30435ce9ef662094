#include "editing/tabrule.h"

namespace TabRule {

QString doTabs(QString text)
{
    // Checked first so a text without tabs is handed back shared, not copied.
    if (text.contains(QLatin1Char('\t')))
        text.replace(QLatin1Char('\t'), QString(spacesPerTab, QLatin1Char(' ')));
    return text;
}

} // namespace TabRule
