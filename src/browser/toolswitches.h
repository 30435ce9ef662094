#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>

// The toolbar items an event switches on or off, by item name. Events are merged in
// the order they happen, so a later switch of the same item wins.
class ToolSwitches
{
public:
    ToolSwitches() = default;

    ToolSwitches &set(const QString &item, bool enabled);
    ToolSwitches &set(const QStringList &items, bool enabled);
    ToolSwitches &merge(const ToolSwitches &later);

    // The switch for `item`, or nothing when this event leaves it alone.
    std::optional<bool> value(const QString &item) const;
    const QMap<QString, bool> &switches() const { return m_switches; }
    bool isEmpty() const { return m_switches.isEmpty(); }

    friend bool operator==(const ToolSwitches &a, const ToolSwitches &b)
    {
        return a.m_switches == b.m_switches;
    }
    friend bool operator!=(const ToolSwitches &a, const ToolSwitches &b) { return !(a == b); }

private:
    QMap<QString, bool> m_switches;
};
