/*
 * Starts the application. It sets the name, version, desktop file name and icon, then builds the
 * services that the rest of the program shares and gathers pointers to them in one context. That
 * context and the window openers go to the app object before the event loop runs. The services are
 * locals of main, so the pointers stay valid until exec returns.
 */
#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "app/windowgeometrystore.h"
#include "platform/linuxplatform.h"
#include "platform/systemfolders.h"
#include "ui/aboutwindow.h"
#include "ui/app.h"
#include "ui/mainwindow.h"
#include "ui/preferencesdialog.h"
#include "ui/qtprompts.h"
#include "ui/resourcepicture.h"
#include "ui/splashwindow.h"
#include "update/versioncheck.h"

static QIcon applicationIcon()
{
    QStringList sizes;
    // One resource path per size from 16 to 256 pixels, so a window or panel finds a picture near
    // the size it asks for.
    for (const int size : {16, 32, 48, 64, 128, 256})
        sizes.append(QStringLiteral(":/icons/lumbrook-%1.png").arg(size));
    return resourceIcon(sizes);
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    App::setApplicationName(QStringLiteral("Lumbrook"));
    App::setApplicationVersion(QStringLiteral(LUMBROOK_VERSION));
    App::setDesktopFileName(QStringLiteral("app.lumbrook.lumbrook"));
    App::setWindowIcon(applicationIcon());

    QtPrompts prompts;
    LinuxPlatform platform([] { QApplication::beep(); });
    PrefsDictionary prefsDict;
    EditorApps editorApps;

    AppContext context;
    context.folders = SystemFolders::fromStandardPaths();
    context.prompts = &prompts;
    context.platform = &platform;
    context.prefsDict = &prefsDict;
    context.editorApps = &editorApps;
    context.versionServer = VersionCheck::defaultServer;

    // Built from the preferences folder, so folders must be set first; it is loaded before
    // setContext so later windows find their saved geometry.
    WindowGeometryStore windowGeometry(context.folders.preferences);
    windowGeometry.load();
    context.windowGeometry = &windowGeometry;

    app.setContext(context);
    app.setSplashOpener([&context] {
        // Each call makes a fresh splash window that deletes itself when closed, so none is kept
        // here.
        auto *splash = new SplashWindow(context);
        splash->setAttribute(Qt::WA_DeleteOnClose);
        splash->show();
    });
    app.setPreferencesOpener([&context] { PreferencesDialog::showOrRaise(context); });
    app.setAboutOpener([] { AboutWindow::showOrRaise(); });

    app.postStartUp();
    return app.exec();
}
