#pragma once

#include <QHash>
#include <QSet>
#include <QToolBar>
#include <functional>

class ToolSwitches;

// The main window's toolbar: its seventeen items, their pictures, and the routing of
// a click to the command the window registered for the item.
class MainToolBar : public QToolBar
{
    Q_OBJECT

public:
    explicit MainToolBar(QWidget *parent = nullptr);

    // The item's action (a button's, or the one that holds a space), ignoring case;
    // nullptr for an unknown name.
    QAction *item(const QString &name) const;

    // The command run when the item named `itemName` (any case) is clicked.
    void setCommand(const QString &itemName, std::function<void()> command);
    // Runs the command registered for the item whose name matches, ignoring case;
    // false when there is none.
    bool dispatch(const QString &itemName);

    // Switches the named buttons on or off; names not in `switches` keep their state.
    void apply(const ToolSwitches &switches);

    // A toolbar picture from the resources, at its normal and double resolution.
    static QIcon picture(const QString &fileName);

Q_SIGNALS:
    // A button was clicked (after a toggle flipped its pushed state).
    void itemClicked(const QString &name);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onTriggered(const QString &name);

    QHash<QString, QAction *> m_items;                // by lower-case name
    QHash<QString, std::function<void()>> m_commands; // by lower-case name
    QSet<QObject *> m_withoutHelpTag;
};
