/*
 * Defines the toolbar's item table once and looks items up in it by name. The two helpers fill a
 * ToolbarItem in field order: buttons get a command, spaces get none.
 */
#include "browser/toolbaritem.h"

namespace {

ToolbarItem button(const QString &name, bool enabled, const char *caption, const char *helpTag,
                   const char *icon, ToolbarCommand command,
                   ToolbarItem::Kind kind = ToolbarItem::Kind::PushButton)
{
    // The QLatin1String pieces become the QString fields; an empty help tag, as for Resources,
    // stays an empty string.
    return {name,   kind, enabled, QLatin1String(caption), QLatin1String(helpTag), QLatin1String(icon),
            command};
}

ToolbarItem space(const char *name, ToolbarItem::Kind kind = ToolbarItem::Kind::Space)
{
    // A space is never enabled and has no help tag, icon or command, so isButton() is false for it
    // and atCreation() gives it no switch.
    return {QLatin1String(name), kind, false, QStringLiteral("Untitled"), QString(), QString(), std::nullopt};
}

} // namespace

const QList<ToolbarItem> &ToolbarItem::all()
{
    using Command = ToolbarCommand;
    // Built once, on the first call, and kept for the rest of the program, so the reference all()
    // returns and the pointers find() returns stay valid. The order of this list is the toolbar's
    // left-to-right order.
    static const QList<ToolbarItem> items = {
        button(ToolItems::duplicate, false, "Duplicate", "Duplicate selected item", "duplicatesv1.png",
               Command::Duplicate),
        space("space1"),
        button(ToolItems::reveal, false, "Reveal", "Reveal in the finder", "revealsv copy1.png",
               Command::Reveal),
        button(ToolItems::rename, false, "Rename", "Rename selected item", "renamesv.png", Command::Rename),
        button(ToolItems::saveAs, true, "Save As", "Save a copy of selected item", "backupdisk.png",
               Command::SaveAs),
        button(ToolItems::remove, false, "Delete", "Delete the item", "deletesv2.png", Command::Delete),
        space("space2"),
        button(ToolItems::editText, false, "Edit Text", "Edit a text file", "edittextev.png",
               Command::EditText),
        button(ToolItems::editPicture, false, "Edit Image", "Edit an image file", "editimage3.png",
               Command::EditPicture),
        button(ToolItems::replacePicture, false, "Replace", "Replace an image file", "replacesv.png",
               Command::ReplacePicture),
        space("space3"),
        button(ToolItems::themes, true, "Themes", "Open a folder of themes", "designssv2.png",
               Command::Themes, Kind::ToggleButton),
        space("space4"),
        button(ToolItems::resources, true, "Resources", "", "resourcesIcon.png", Command::Resources),
        button(ToolItems::color, true, "Color", "Open color picker", "chart.png_32x32.png", Command::Color),
        space("flexibleSpace", Kind::FlexibleSpace),
        button(ToolItems::openRapidWeaver, true, "Open RW", "Launch RapidWeaver", "sandvoxsv.png",
               Command::OpenRapidWeaver),
    };
    return items;
}

const ToolbarItem *ToolbarItem::find(const QString &name)
{
    for (const ToolbarItem &item : all()) {
        // A linear scan with case ignored: find("SAVEAS") gives the saveAs item, and the first
        // match in table order wins.
        if (item.name.compare(name, Qt::CaseInsensitive) == 0)
            return &item;
    }
    return nullptr;
}
