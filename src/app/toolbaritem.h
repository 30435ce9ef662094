#pragma once

#include <QList>
#include <QString>

// The names of the toolbar items the enabling rules switch.
namespace ToolItems {
inline const QString duplicate = QStringLiteral("ToolItem1");
inline const QString reveal = QStringLiteral("ToolItem2");
inline const QString rename = QStringLiteral("ToolItem3");
inline const QString saveAs = QStringLiteral("ToolItem17");
inline const QString remove = QStringLiteral("ToolItem4");
inline const QString editText = QStringLiteral("ToolItem6");
inline const QString editImage = QStringLiteral("ToolItem7");
inline const QString replace = QStringLiteral("ToolItem8");
inline const QString themes = QStringLiteral("ToolItem11");
inline const QString resources = QStringLiteral("ToolItem18");
inline const QString color = QStringLiteral("ToolItem12");
inline const QString openRW = QStringLiteral("ToolItem10");
} // namespace ToolItems

// One item of the main window's toolbar as the program defines it: the toolbar is
// built from this table and the enabling rules refer to the same names.
struct ToolbarItem
{
    enum class Kind { PushButton, ToggleButton, Space, FlexibleSpace };

    QString name;
    Kind kind = Kind::PushButton;
    bool enabledAtCreation = false;
    QString caption;
    QString helpTag; // "" when the item has none
    QString icon;    // picture file name in the toolbar's resources; "" for spaces
    QString command; // the window's command the item runs; "" for spaces

    bool isButton() const { return kind == Kind::PushButton || kind == Kind::ToggleButton; }

    // The seventeen items, left to right.
    static const QList<ToolbarItem> &all();
    // The item named `name`, ignoring case; nullptr for an unknown name.
    static const ToolbarItem *find(const QString &name);
};
