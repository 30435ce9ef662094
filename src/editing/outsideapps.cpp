/*
 * Hands theme items to the external applications set in `EditorApps`, reveals themes and folders
 * through `PlatformServices`, and raises the colour chooser through `Prompts`. Each command first
 * checks that the item is on disk, then picks an application path from the stored preferences, and
 * goes through the private `open`, which passes the absolute path on. `editText` and `editPicture`
 * also need the chosen application to exist on disk. `openByKind` goes by `itemType` rather than
 * the name's suffix, and it checks only that an application path is set.
 */
#include "editing/outsideapps.h"

#include "app/editorapps.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/itemtype.h"

#include <QColor>
#include <QFileInfo>

namespace {

// An empty path counts as missing before the file system is asked, so an unset preference is
// treated like a deleted one.
bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

OutsideApps::OutsideApps(const EditorApps &editorApps, PlatformServices &platform, Prompts &prompts)
    : m_editorApps(editorApps)
    , m_platform(platform)
    , m_prompts(prompts)
{}

void OutsideApps::open(const QString &item, const QString &application)
{
    // Whether the application really opened the file is not ours to know.
    m_platform.openFileWith(QFileInfo(item).absoluteFilePath(), application);
}

void OutsideApps::editText(const QString &item)
{
    if (!exists(item))
        return;
    const QString name = QFileInfo(item).fileName();
    const struct
    {
        const char *suffix;
        const QString &editor;
    } kinds[] = {{".css", m_editorApps.css},
                 {".html", m_editorApps.html},
                 {".js", m_editorApps.javaScript},
                 {".plist", m_editorApps.plist}};
    QString application;
    for (const auto &kind : kinds) {
        if (name.endsWith(QLatin1String(kind.suffix), Qt::CaseInsensitive))
            application = kind.editor;
    }
    // An unset editor for the suffix falls back to the text editor: "style.CSS" with no CSS editor
    // set goes to the text editor.
    if (application.isEmpty())
        application = m_editorApps.text;
    // Checked after the fallback, so a CSS editor that is set but gone from disk opens nothing
    // rather than falling back to the text editor.
    if (!exists(application))
        return;
    open(item, application);
}

void OutsideApps::editPicture(const QString &item)
{
    if (!exists(item) || !exists(m_editorApps.image))
        return;
    open(item, m_editorApps.image);
}

void OutsideApps::showColorPicker()
{
    m_prompts.chooseColor(QStringLiteral("Select a Color"), QColor(0, 0, 0));
}

void OutsideApps::openByKind(const QString &item)
{
    if (!exists(item))
        return;
    const QString kind = itemType(item);
    if (kind == ItemType::theme || kind == ItemType::folder) {
        m_platform.revealInFileManager(QFileInfo(item).absoluteFilePath());
        return;
    }
    // Unlike the toolbar commands, a double-click hands the item to a chosen application
    // even when it has gone from disk; the platform then fails quietly.
    QString application;
    if (kind == ItemType::image)
        application = m_editorApps.image;
    else if (kind == ItemType::css)
        application = m_editorApps.css;
    else if (kind == ItemType::plist)
        application = m_editorApps.plist;
    else if (kind == ItemType::html)
        application = m_editorApps.html;
    else if (kind == ItemType::java)
        application = m_editorApps.javaScript;
    else
        return;
    // Images get no text-editor fallback, so with no image editor set a picture opens nothing.
    if (application.isEmpty() && kind != ItemType::image)
        application = m_editorApps.text;
    if (!application.isEmpty())
        open(item, application);
}
