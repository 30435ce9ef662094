#include "editing/outsideapps.h"

#include "app/globals.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/itemtype.h"

#include <QColor>
#include <QFileInfo>

namespace {

bool exists(const QString &path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}

} // namespace

OutsideApps::OutsideApps(const Globals &globals, PlatformServices &platform, Prompts &prompts)
    : m_globals(globals)
    , m_platform(platform)
    , m_prompts(prompts)
{}

void OutsideApps::open(const QString &item, const QString &application)
{
    // Whether the application really opened the file is not ours to know.
    m_platform.openFileWith(QFileInfo(item).absoluteFilePath(), application);
}

void OutsideApps::EditText(const QString &item)
{
    if (!exists(item))
        return;
    const QString name = QFileInfo(item).fileName();
    const struct
    {
        const char *suffix;
        const QString &editor;
    } kinds[] = {{".css", m_globals.gCssEditor},
                 {".html", m_globals.gHtmlEditor},
                 {".js", m_globals.gJavaEditor},
                 {".plist", m_globals.gPlistEditor}};
    QString application;
    for (const auto &kind : kinds) {
        if (name.endsWith(QLatin1String(kind.suffix), Qt::CaseInsensitive))
            application = kind.editor;
    }
    if (application.isEmpty())
        application = m_globals.gTextEditor;
    if (!exists(application))
        return;
    open(item, application);
}

void OutsideApps::EditImage(const QString &item)
{
    if (!exists(item) || !exists(m_globals.gImageEditor))
        return;
    open(item, m_globals.gImageEditor);
}

void OutsideApps::GetColor()
{
    m_prompts.chooseColor(QStringLiteral("Select a Color"), QColor(0, 0, 0));
}

void OutsideApps::openByKind(const QString &item)
{
    if (!exists(item))
        return;
    const QString kind = itemType(item);
    if (kind == ItemType::theme || kind == ItemType::folder) {
        m_platform.revealInFinder2(QFileInfo(item).absoluteFilePath());
        return;
    }
    // Unlike the toolbar commands, a double-click hands the item to a chosen application
    // even when it has gone from disk; the platform then fails quietly.
    QString application;
    if (kind == ItemType::image)
        application = m_globals.gImageEditor;
    else if (kind == ItemType::css)
        application = m_globals.gCssEditor;
    else if (kind == ItemType::plist)
        application = m_globals.gPlistEditor;
    else if (kind == ItemType::html)
        application = m_globals.gHtmlEditor;
    else if (kind == ItemType::java)
        application = m_globals.gJavaEditor;
    else
        return;
    if (application.isEmpty() && kind != ItemType::image)
        application = m_globals.gTextEditor;
    if (!application.isEmpty())
        open(item, application);
}
