// The fair floor of the start-up benchmark: the main window made with bare Qt and nothing of the
// program's own behaviour. It has the same menu bar and items, the same toolbar with the same
// pictures and captions, the two theme lists filled from a plain QDir listing of the folders named
// on the command line (the shipped theme folders, then "--user" and the user theme folder) with
// one row picture per kind, and the same start picture in the preview; it ends once painted.
// It is linked like the program, so loading the same libraries is not counted against the program.
#include "startupprobe.h"

#include "browser/menuitem.h"
#include "browser/toolbaritem.h"
#include "platform/drawnicon.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QImageReader>
#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QMenuBar>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>

namespace {

void addMenus(QMainWindow &window)
{
    QMap<QString, QMenu *> menus;
    for (const MenuItem &item : MenuItem::all()) {
        if (item.kind == MenuItem::Kind::Menu) {
            menus.insert(item.menu, window.menuBar()->addMenu(item.text));
        } else if (QMenu *menu = menus.value(item.menu)) {
            if (item.kind == MenuItem::Kind::Separator)
                menu->addSeparator();
            else
                menu->addAction(item.text)->setShortcut(
                    QKeySequence(item.shortcut, QKeySequence::PortableText));
        }
    }
}

void addToolBar(QMainWindow &window)
{
    auto *bar = window.addToolBar(QStringLiteral("Toolbar"));
    bar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    bar->setIconSize(QSize(32, 32));
    bar->setMovable(false);
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (item.isButton()) {
            QIcon icon(QStringLiteral(":/toolbar/") + item.icon);
            bar->addAction(icon, item.caption)->setEnabled(item.enabledAtCreation);
            continue;
        }
        auto *space = new QWidget(bar);
        if (item.kind == ToolbarItem::Kind::FlexibleSpace)
            space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        else
            space->setFixedWidth(24);
        bar->addWidget(space);
    }
}

QTreeWidget *list(const QString &heading, const QStringList &folders, QWidget *parent)
{
    const QIcon folderIcon =
        QIcon::fromTheme(QStringLiteral("folder"), DrawnIcon::icon(DrawnIcon::Kind::Folder));
    const QIcon pageIcon =
        QIcon::fromTheme(QStringLiteral("text-x-generic"), DrawnIcon::icon(DrawnIcon::Kind::Page));
    auto *tree = new QTreeWidget(parent);
    tree->setHeaderLabel(heading);
    tree->setIconSize(QSize(32, 32));
    tree->setUniformRowHeights(true);
    QList<QTreeWidgetItem *> rows;
    for (const QString &folder : folders) {
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                                 QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo &entry : entries) {
            auto *row = new QTreeWidgetItem(QStringList{entry.fileName()});
            row->setIcon(0, entry.isDir() ? folderIcon : pageIcon);
            rows.append(row);
        }
    }
    tree->addTopLevelItems(rows);
    return tree;
}

} // namespace

int main(int argc, char *argv[])
{
    StartupProbe::arm("FloorMainWindow");
    QApplication app(argc, argv);
    QStringList shipped;
    QStringList user;
    QStringList *into = &shipped;
    const QStringList arguments = app.arguments().mid(1);
    for (const QString &argument : arguments) {
        if (argument == QLatin1String("--user"))
            into = &user;
        else
            into->append(argument);
    }

    QMainWindow window;
    window.setObjectName(QStringLiteral("FloorMainWindow"));
    window.setWindowTitle(QStringLiteral("Lumbrook"));
    addMenus(window);
    addToolBar(window);

    auto *central = new QWidget(&window);
    auto *layout = new QHBoxLayout(central);
    auto *lists = new QSplitter(Qt::Vertical, central);
    lists->addWidget(list(QStringLiteral("Installed RW Themes (Browse)"), shipped, lists));
    lists->addWidget(list(QStringLiteral("Installed User Themes (Browse/Edit)"), user, lists));
    lists->setFixedWidth(337);
    layout->addWidget(lists);
    auto *preview = new QLabel(central);
    preview->setAlignment(Qt::AlignCenter);
    QImageReader start(QStringLiteral(":/LMBKsplash25.jpg"), "jpg");
    start.setAutoDetectImageFormat(false);
    preview->setPixmap(QPixmap::fromImage(start.read()));
    layout->addWidget(preview, 1);
    window.setCentralWidget(central);

    window.resize(1072, 639);
    window.show();
    return app.exec();
}
