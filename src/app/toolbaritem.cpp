/*
 * Holds the toolbar's table: the items in display order, each with its enabled state at creation,
 * caption, help tag, icon and command. `button` and `space` fill the repeated fields, and `all()`
 * builds the list once, on its first call, as a function-local static. Because the list lives
 * until the program ends, references from `all()` and pointers from `find()` stay valid.
 */
#include "app/toolbaritem.h"

namespace {

ToolbarItem button(const char *name, bool enabled, const char *caption, const char *helpTag, const char *icon,
                   const char *command)
{
    // The braces fill the fields in their declared order (name, kind, enabled, caption, help tag,
    // icon, command), so they must follow the struct.
    return {QLatin1String(name),    ToolbarItem::Kind::PushButton, enabled,
            QLatin1String(caption), QLatin1String(helpTag),        QLatin1String(icon),
            QLatin1String(command)};
}

ToolbarItem space(const char *name, ToolbarItem::Kind kind = ToolbarItem::Kind::Space)
{
    // A space is never enabled, has no help tag, icon or command, and is captioned "Untitled".
    return {QLatin1String(name), kind, false, QStringLiteral("Untitled"), QString(), QString(), QString()};
}

} // namespace

const QList<ToolbarItem> &ToolbarItem::all()
{
    // The order here is the order on the toolbar, left to right. The only toggle is the Themes
    // item. The flexible space pushes Open RW to the far end.
    static const QList<ToolbarItem> items = {
        button("ToolItem1", false, "Duplicate", "Duplicate selected item", "duplicatesv1.png",
               "DuplicateTheme"),
        space("ToolItem15"),
        button("ToolItem2", false, "Reveal", "Reveal in the finder", "revealsv copy1.png", "RevealTheme"),
        button("ToolItem3", false, "Rename", "Rename selected item", "renamesv.png", "RenameTheme"),
        button("ToolItem17", true, "Save As", "Save a copy of selected item", "backupdisk.png", "SaveCopyAs"),
        button("ToolItem4", false, "Delete", "Delete the item", "deletesv2.png", "DeleteTheme"),
        space("ToolItem5"),
        button("ToolItem6", false, "Edit Text", "Edit a text file", "edittextev.png", "EditText"),
        button("ToolItem7", false, "Edit Image", "Edit an image file", "editimage3.png", "EditImage"),
        button("ToolItem8", false, "Replace", "Replace an image file", "replacesv.png", "replaceImage"),
        space("ToolItem9"),
        {QStringLiteral("ToolItem11"), Kind::ToggleButton, true, QStringLiteral("Themes"),
         QStringLiteral("Open a folder of themes"), QStringLiteral("designssv2.png"),
         QStringLiteral("OpenCloseThemeFolder")},
        space("ToolItem13"),
        button("ToolItem18", true, "Resources", "", "resourcesIcon.png", "fileWindow"),
        button("ToolItem12", true, "Color", "Open color picker", "chart.png_32x32.png", "GetColor"),
        space("ToolItem14", Kind::FlexibleSpace),
        button("ToolItem10", true, "Open RW", "Launch RapidWeaver", "sandvoxsv.png", "OpenRW"),
    };
    return items;
}

const ToolbarItem *ToolbarItem::find(const QString &name)
{
    // A linear scan that answers the first match. No two names in the table are equal, even
    // ignoring case.
    for (const ToolbarItem &item : all()) {
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}
