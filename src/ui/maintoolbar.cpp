/*
 * Builds a fixed, unmovable toolbar from the ToolbarItem table. Buttons become QActions with
 * icons, spaces become plain widgets, and both are kept in m_items by lower-case name. Clicking a
 * button emits itemClicked and then runs the command registered for that name with setCommand.
 * apply sets enabled states from a ToolSwitches map, and an event filter suppresses the tooltip of
 * buttons whose entry has no help tag.
 */
#include "ui/maintoolbar.h"

#include "browser/toolbaritem.h"
#include "browser/toolswitches.h"
#include "ui/resourcepicture.h"

#include <QAction>
#include <QEvent>
#include <QFileInfo>
#include <QIcon>
#include <QToolButton>

namespace {

constexpr int spaceWidth = 24;
constexpr int pictureSize = 32;

QWidget *spacer(const ToolbarItem &item, QWidget *parent)
{
    auto *widget = new QWidget(parent);
    widget->setObjectName(item.name);
    // A flexible space takes whatever width the toolbar has left; any other space is 24 px wide.
    if (item.kind == ToolbarItem::Kind::FlexibleSpace) {
        widget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    } else {
        widget->setFixedWidth(spaceWidth);
        widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    }
    return widget;
}

} // namespace

MainToolBar::MainToolBar(QWidget *parent)
    : QToolBar(parent)
{
    setObjectName(QStringLiteral("mainToolBar"));
    setWindowTitle(QStringLiteral("Toolbar"));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(pictureSize, pictureSize));
    setMovable(false);
    setFloatable(false);
    // Hiding it would leave no way to most commands: there is no menu item for them.
    setContextMenuPolicy(Qt::PreventContextMenu);
    toggleViewAction()->setVisible(false);

    for (const ToolbarItem &entry : ToolbarItem::all()) {
        QAction *action = nullptr;
        if (entry.isButton()) {
            action = new QAction(picture(entry.icon), entry.caption, this);
            action->setCheckable(entry.kind == ToolbarItem::Kind::ToggleButton);
            action->setToolTip(entry.helpTag);
            action->setEnabled(entry.enabledAtCreation);
            addAction(action);
            // addAction creates the QToolButton, which is looked up here to give it the item's
            // name, an accessible name and keyboard focus.
            if (auto *button = qobject_cast<QToolButton *>(widgetForAction(action))) {
                button->setObjectName(entry.name);
                button->setAccessibleName(entry.caption);
                // Most commands have no menu item: Tab must reach the buttons, Space presses them.
                button->setFocusPolicy(Qt::TabFocus);
                if (entry.helpTag.isEmpty()) {
                    // Qt would show the caption as the tip; this item has none.
                    button->installEventFilter(this);
                    m_withoutHelpTag.insert(button);
                }
            }
            const QString name = entry.name;
            connect(action, &QAction::triggered, this, [this, name] { onTriggered(name); });
        } else {
            // Spaces get an action too, so item() finds them and apply can enable or disable them
            // like buttons.
            action = addWidget(spacer(entry, this));
            action->setText(entry.caption);
        }
        action->setObjectName(entry.name);
        m_items.insert(entry.name.toLower(), action);
    }
}

QIcon MainToolBar::picture(const QString &fileName)
{
    if (fileName.isEmpty())
        return QIcon();
    const QString path = QStringLiteral(":/toolbar/") + fileName;
    const QFileInfo info(path);
    const QString doubled =
        QStringLiteral(":/toolbar/") + info.completeBaseName() + QStringLiteral("@2x.") + info.suffix();
    return resourceIcon({path, doubled});
}

QAction *MainToolBar::item(const QString &name) const
{
    return m_items.value(name.toLower(), nullptr);
}

void MainToolBar::setCommand(const QString &itemName, std::function<void()> command)
{
    m_commands.insert(itemName.toLower(), std::move(command));
}

bool MainToolBar::dispatch(const QString &itemName)
{
    const auto it = m_commands.constFind(itemName.toLower());
    // Unknown names and registered but empty functions both report false, and nothing runs.
    if (it == m_commands.cend() || !it.value())
        return false;
    // Copied: the command may replace its own registration while it runs.
    const std::function<void()> command = it.value();
    command();
    return true;
}

void MainToolBar::apply(const ToolSwitches &switches)
{
    const QMap<QString, bool> &all = switches.switches();
    // Names that match no item are skipped, and items missing from the map keep their present
    // state.
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        if (QAction *action = item(it.key()))
            action->setEnabled(it.value());
    }
}

void MainToolBar::onTriggered(const QString &name)
{
    // The signal goes out before the command, whether or not a command is registered.
    Q_EMIT itemClicked(name);
    dispatch(name);
}

bool MainToolBar::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true swallows the tooltip event, so buttons registered without a help tag show no
    // tip.
    if (event->type() == QEvent::ToolTip && m_withoutHelpTag.contains(watched))
        return true;
    return QToolBar::eventFilter(watched, event);
}
