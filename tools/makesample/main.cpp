// Writes a sample RapidWeaver setup into a sandbox folder, so Lumbrook can be tried
// without RapidWeaver: an application bundle with shipped themes, a few installed user
// themes, a folder of downloaded themes and two stand-in desktop applications.
//
//   makesample <sandbox>
//
// Inside the sandbox, "home" is meant as HOME, "home/.config" as XDG_CONFIG_HOME and
// "home/.local/share" as XDG_DATA_HOME (scripts/run-sample sets them).

#include "samplewriter.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>

namespace {

// Pairs a theme's bundle name with the three colours that its style sheet and all of its pictures
// are drawn from.
struct SampleTheme
{
    const char *name;
    ThemePalette palette;
};

// Themes for the "4.0 Themes" folder inside the bundle; main passes true for each, so they all get
// a JPEG preview.
const SampleTheme shipped4[] = {
    {"Classic", {QColor(0xfb, 0xf8, 0xf1), QColor(0x8c, 0x5a, 0x3c), QColor(0x33, 0x2b, 0x25)}},
    {"Aurora", {QColor(0xf2, 0xf6, 0xfb), QColor(0x3d, 0x6f, 0xb6), QColor(0x1f, 0x2a, 0x38)}},
};
const SampleTheme shipped5[] = {
    {"Meadow", {QColor(0xf4, 0xf9, 0xf1), QColor(0x4f, 0x9a, 0x4a), QColor(0x23, 0x33, 0x22)}},
    {"Harbor", {QColor(0xf0, 0xf4, 0xf7), QColor(0x1f, 0x5f, 0x7a), QColor(0x1a, 0x26, 0x30)}},
    {"Nimbus", {QColor(0xf7, 0xf7, 0xf9), QColor(0x6b, 0x6f, 0x8c), QColor(0x2a, 0x2b, 0x33)}},
};
const SampleTheme userThemes[] = {
    {"Ocean", {QColor(0xee, 0xf7, 0xfa), QColor(0x0f, 0x7c, 0x9c), QColor(0x14, 0x2b, 0x33)}},
    {"Sunset", {QColor(0xfd, 0xf4, 0xee), QColor(0xd9, 0x5d, 0x39), QColor(0x3b, 0x22, 0x1a)}},
    {"Paper", {QColor(0xff, 0xff, 0xff), QColor(0x55, 0x55, 0x55), QColor(0x22, 0x22, 0x22)}},
};
// main passes false for each of these, so they all get preview.png.
const SampleTheme downloaded[] = {
    {"Forest", {QColor(0xf1, 0xf5, 0xee), QColor(0x2e, 0x5e, 0x3a), QColor(0x1b, 0x2a, 0x1e)}},
    {"Marble", {QColor(0xf6, 0xf4, 0xf2), QColor(0x8a, 0x7f, 0x75), QColor(0x2d, 0x29, 0x26)}},
};

// Desktop entry Exec values quote the program as the Desktop Entry rules ask.
QString quotedForExec(const QString &program)
{
    // The backslash comes first in the list so that the backslashes added for the other characters
    // are not escaped again. For example, a$b becomes a\$b; if the backslash were handled last,
    // the result would be a\\$b.
    QString quoted = program;
    for (const QChar special : {QLatin1Char('\\'), QLatin1Char('"'), QLatin1Char('`'), QLatin1Char('$')})
        quoted.replace(special, QLatin1Char('\\') + special);
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// A stand-in application: it says what it was asked to open, on the terminal and in a log.
QByteArray standInScript(const QString &title, const QString &log)
{
    // QString::arg fills only %1 (title) and %2 (quoted log path). The %F and %T are not followed
    // by digits, so they reach date untouched. $* echoes whatever file arguments the script was
    // started with.
    return QStringLiteral("#!/bin/sh\n"
                          "# Stand-in for a real %1 in the Lumbrook sample setup.\n"
                          "echo \"%1 (sample): asked to open: $*\" >&2\n"
                          "echo \"$(date '+%F %T') %1: $*\" >> %2\n")
        .arg(title, quotedForExec(log))
        .toUtf8();
}

// %f in Exec is not an arg placeholder, so it survives and asks the launcher for one file path.
// NoDisplay keeps the entry out of menus while its MimeType list still applies.
QByteArray desktopEntry(const QString &name, const QString &program, const QString &mimeTypes)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Version=1.4\n"
                          "Name=%1\n"
                          "Comment=Stand-in application of the Lumbrook sample setup\n"
                          "Exec=%2 %f\n"
                          "Icon=applications-graphics\n"
                          "Terminal=false\n"
                          "NoDisplay=true\n"
                          "MimeType=%3\n")
        .arg(name, quotedForExec(program), mimeTypes)
        .toUtf8();
}

} // namespace

int main(int argc, char *argv[])
{
    // Drawing text needs a GUI application, never a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QT_QPA_PLATFORM is set before this line because the platform plugin is chosen when the
    // application is constructed.
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    // Exactly one argument is accepted; a usage error exits with 2, while write failures inside
    // SampleWriter exit with 1.
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: makesample <sandbox folder>\n");
        return 2;
    }
    // The path is made absolute because it is baked into the scripts' log path and the desktop
    // entries' Exec lines, which run from other folders.
    const QDir root(QDir(arguments.at(1)).absolutePath());
    const QDir home(root.filePath(QStringLiteral("home")));
    const QDir config(home.filePath(QStringLiteral(".config")));
    const QDir data(home.filePath(QStringLiteral(".local/share")));
    const QDir applications(data.filePath(QStringLiteral("applications")));
    const QDir rapidWeaver(applications.filePath(QStringLiteral("RapidWeaver.app")));
    const QDir themes(rapidWeaver.filePath(QStringLiteral("Contents/Resources/Themes")));

    // SampleWriter ends the program on any failure, so none of the calls below need their results
    // checked.
    SampleWriter writer;
    for (const SampleTheme &theme : shipped4)
        writer.writeTheme(themes.filePath(QStringLiteral("4.0 Themes")), QLatin1String(theme.name), theme.palette, true);
    for (const SampleTheme &theme : shipped5)
        writer.writeTheme(themes.filePath(QStringLiteral("5.0 Themes")), QLatin1String(theme.name), theme.palette, true);
    // The bundle's executable is a script that appends to the same opened.log as the two desktop
    // applications below.
    writer.makeExecutable(rapidWeaver.filePath(QStringLiteral("Contents/MacOS/RapidWeaver")),
                          standInScript(QStringLiteral("RapidWeaver"), root.filePath(QStringLiteral("opened.log"))));

    const QString userThemeFolder = data.filePath(QStringLiteral("RapidWeaver"));
    bool jpeg = true;
    for (const SampleTheme &theme : userThemes) {
        writer.writeTheme(userThemeFolder, QLatin1String(theme.name), theme.palette, jpeg);
        // Alternates the preview format for each user theme.
        jpeg = !jpeg;
    }
    // RapidWeaver keeps add-ons beside the themes; the user list leaves them out.
    writer.writeFile(QDir(userThemeFolder).filePath(QStringLiteral("Snippets.rwplugin/Contents/Info.plist")),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict/></plist>\n");

    // Downloaded themes sit beside home rather than inside it, away from the installed user
    // themes.
    const QString downloads = root.filePath(QStringLiteral("Downloaded Themes"));
    for (const SampleTheme &theme : downloaded)
        writer.writeTheme(downloads, QLatin1String(theme.name), theme.palette, false);
    writer.writeFile(QDir(downloads).filePath(QStringLiteral("read me.txt")),
                     "Themes downloaded but not installed yet. Open this folder with the Lumbrook toolbar's\n"
                     "folder button to browse them, then install one with the Install button.\n");

    const QString log = root.filePath(QStringLiteral("opened.log"));
    const QString viewer = root.filePath(QStringLiteral("bin/sample-picture-viewer"));
    const QString editor = root.filePath(QStringLiteral("bin/sample-text-editor"));
    writer.makeExecutable(viewer, standInScript(QStringLiteral("Picture Viewer"), log));
    writer.makeExecutable(editor, standInScript(QStringLiteral("Text Editor"), log));
    // The desktop entry file names must match the ones used in mimeapps.list below, and they sit
    // in the data "applications" folder beside the bundle.
    writer.writeFile(applications.filePath(QStringLiteral("lumbrook-sample-viewer.desktop")),
                     desktopEntry(QStringLiteral("Sample Picture Viewer"), viewer,
                                  QStringLiteral("image/png;image/jpeg;image/gif;image/tiff;")));
    writer.writeFile(applications.filePath(QStringLiteral("lumbrook-sample-editor.desktop")),
                     desktopEntry(QStringLiteral("Sample Text Editor"), editor,
                                  QStringLiteral("text/plain;text/css;text/html;application/javascript;")));
    // The defaults cover only some of the types the entries declare: for example, gif, tiff and
    // javascript are declared by the entries but get no default here.
    writer.writeFile(config.filePath(QStringLiteral("mimeapps.list")),
                     "[Default Applications]\n"
                     "image/png=lumbrook-sample-viewer.desktop\n"
                     "image/jpeg=lumbrook-sample-viewer.desktop\n"
                     "text/plain=lumbrook-sample-editor.desktop\n"
                     "text/css=lumbrook-sample-editor.desktop\n"
                     "text/html=lumbrook-sample-editor.desktop\n");

    std::printf("Sample setup written to %s\n", qPrintable(root.path()));
    return 0;
}
