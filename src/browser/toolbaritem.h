#pragma once

#include <QList>
#include <QString>

#include <optional>

// The names of the toolbar items the enabling rules switch; they are the items' object names.
namespace ToolItems {
inline const QString duplicate = QStringLiteral("duplicate");
inline const QString reveal = QStringLiteral("reveal");
inline const QString rename = QStringLiteral("rename");
inline const QString saveAs = QStringLiteral("saveAs");
inline const QString remove = QStringLiteral("delete");
inline const QString editText = QStringLiteral("editText");
inline const QString editPicture = QStringLiteral("editPicture");
inline const QString replacePicture = QStringLiteral("replacePicture");
inline const QString themes = QStringLiteral("themes");
inline const QString resources = QStringLiteral("resources");
inline const QString color = QStringLiteral("color");
inline const QString openRapidWeaver = QStringLiteral("openRapidWeaver");
} // namespace ToolItems

// What a toolbar button does; the main window runs the command of the button clicked.
enum class ToolbarCommand {
    Duplicate,
    Reveal,
    Rename,
    SaveAs,
    Delete,
    EditText,
    EditPicture,
    ReplacePicture,
    Themes,
    Resources,
    Color,
    OpenRapidWeaver,
};

// One item of the main window's toolbar as the program defines it: the toolbar is
// built from this table and the enabling rules refer to the same names.
struct ToolbarItem
{
    enum class Kind { PushButton, ToggleButton, Space, FlexibleSpace };

    QString name;
    Kind kind = Kind::PushButton;
    bool enabledAtCreation = false;
    QString caption;
    QString helpTag;                       // "" when the item has none
    QString icon;                          // picture file name in the toolbar's resources; "" for spaces
    std::optional<ToolbarCommand> command; // none for spaces

    bool isButton() const { return kind == Kind::PushButton || kind == Kind::ToggleButton; }

    // The seventeen items, left to right.
    static const QList<ToolbarItem> &all();
    // The item named `name`, ignoring case; nullptr for an unknown name.
    static const ToolbarItem *find(const QString &name);
};
