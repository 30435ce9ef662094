#include "browser/toolswitches.h"

#include "browser/toolbaritem.h"

namespace {

// Callers may spell a name in any case; keep the toolbar's own spelling so that two
// spellings of one item never become two entries.
QString canonical(const QString &item)
{
    const ToolbarItem *known = ToolbarItem::find(item);
    return known ? known->name : item;
}

} // namespace

ToolSwitches &ToolSwitches::set(const QString &item, bool enabled)
{
    m_switches.insert(canonical(item), enabled);
    return *this;
}

ToolSwitches &ToolSwitches::set(const QStringList &items, bool enabled)
{
    for (const QString &item : items)
        set(item, enabled);
    return *this;
}

ToolSwitches &ToolSwitches::merge(const ToolSwitches &later)
{
    for (auto it = later.m_switches.cbegin(); it != later.m_switches.cend(); ++it)
        m_switches.insert(it.key(), it.value());
    return *this;
}

std::optional<bool> ToolSwitches::value(const QString &item) const
{
    const auto it = m_switches.constFind(canonical(item));
    if (it == m_switches.cend())
        return std::nullopt;
    return it.value();
}
