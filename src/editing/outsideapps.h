#pragma once

#include <QString>

struct EditorApps;
class PlatformServices;
class Prompts;

// Hands theme files to the applications chosen in the preferences, reveals themes and
// folders in the file manager, and shows the colour picker. Nothing here shows a
// message: a missing item or application ends the command silently.
class OutsideApps
{
public:
    OutsideApps(const EditorApps &editorApps, PlatformServices &platform, Prompts &prompts);

    // "Edit Text": the editor for the name's suffix (".css", ".html", ".js", ".plist"),
    // else the text editor; nothing when that application is unset or gone from disk.
    void editText(const QString &item);
    // "Edit Image": the image editor, whatever the item is.
    void editPicture(const QString &item);
    // "Color": the picker as a tool of its own; its answer is not used.
    void showColorPicker();
    // A double-click in the user-themes list or the opened folder's list: themes and
    // folders are revealed, pictures and the four text kinds opened in their editors.
    void openByKind(const QString &item);

private:
    void open(const QString &item, const QString &application);

    const EditorApps &m_editorApps;
    PlatformServices &m_platform;
    Prompts &m_prompts;
};
