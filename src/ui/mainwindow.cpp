#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/geticon.h"
#include "app/prefsdictionary.h"
#include "app/rapidweaverlocation.h"
#include "browser/toolbaritem.h"
#include "themes/itemtype.h"
#include "themes/themelocations.h"
#include "ui/app.h"
#include "ui/backdropcanvas.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/newversiondialog.h"
#include "ui/previewcanvas.h"
#include "ui/previewpane.h"
#include "ui/progresscopyrunner.h"
#include "ui/splitbar.h"
#include "ui/themelistheader.h"
#include "ui/windowplacement.h"

#include "ui/textarea.h"
#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <utility>

namespace {

const QString bottomBar = QStringLiteral("bottomLeopard2.png");
constexpr int leftColumnWidth = 337;
constexpr int shortestList = 50;

FileLister *makeList(const QString &name, const QString &heading, QWidget *parent)
{
    auto *list = new FileLister(parent);
    list->setObjectName(name);
    list->setHeading(heading);
    list->setMinimumHeight(shortestList);
    list->setFrameShape(QFrame::NoFrame);
    return list;
}

} // namespace

MainWindow::MainWindow(AppContext &context, QWidget *parent)
    : GeometrySavingWindow(context.windowGeometry, parent)
    , m_context(context)
    , m_outsideApps(*context.editorApps, *context.platform, *context.prompts)
    , m_copies(std::make_unique<ProgressCopyRunner>(this))
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Lumbrook"));

    buildControls();
    buildToolbarAndMenus();
    connectControls();
    connectCommands();
    connectThemeSearch();
    // One cache for the three lists, kept by their providers: rows may ask for their pictures
    // until the lists are gone, which is after the window's own members.
    auto rowIcons = std::make_shared<RowIconCache>();
    setIconProvider([&context, rowIcons](const QString &path, qreal devicePixelRatio) {
        return getIcon(path, *context.platform, *rowIcons, devicePixelRatio);
    });
    setRapidWeaverLocator(
        [&context] { ensureRapidWeaverLocation(*context.prefsDict, context.folders, *context.prompts); });

    resize(1072, 639);
    setMinimumSize(850, 400);
    WindowPlacement::centreOnScreen(this, screen());

    // The first shot just after creation settles the first paint.
    m_repaintTimer->start();
}

MainWindow::~MainWindow()
{
    disconnectSelection();
}

void MainWindow::buildControls()
{
    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("content"));
    setCentralWidget(central);

    // Left column: the two lists with the split bar, and the opened-folder list lying over them.
    auto *leftColumn = new QWidget(central);
    leftColumn->setFixedWidth(leftColumnWidth);
    auto *leftLayout = new QGridLayout(leftColumn);
    leftLayout->setContentsMargins(0, 1, 0, 0);
    leftLayout->setSpacing(0);

    m_listSplitter = new SplitBar(Qt::Vertical, leftColumn);
    m_listSplitter->setObjectName(QStringLiteral("listSplitter"));
    m_listSplitter->setHandleWidth(8);
    m_listSplitter->setChildrenCollapsible(false);
    m_shippedList = makeList(QStringLiteral("shippedList"), QStringLiteral("RW Installed Themes (browse)"),
                             m_listSplitter);
    m_userList = makeList(QStringLiteral("userList"), QStringLiteral("Installed User Themes (browse/edit)"),
                          m_listSplitter);
    m_listSplitter->addWidget(m_shippedList);
    m_listSplitter->addWidget(m_userList);
    m_listSplitter->setStretchFactor(0, 0);
    m_listSplitter->setStretchFactor(1, 1);
    m_listSplitter->setSizes({285, 314});
    leftLayout->addWidget(m_listSplitter, 0, 0);

    m_openedFolderList = makeList(QStringLiteral("openedFolderList"), QString(), leftColumn);
    m_openedFolderList->hide();
    leftLayout->addWidget(m_openedFolderList, 0, 0);

    m_shippedHeader = new ThemeListHeader(QStringLiteral("Installed RW Themes (Browse)"), m_shippedList);
    m_shippedHeader->setObjectName(QStringLiteral("shippedHeader"));
    m_userHeader = new ThemeListHeader(QStringLiteral("Installed User Themes (Browse/Edit)"), m_userList);
    m_userHeader->setObjectName(QStringLiteral("userHeader"));
    m_openedFolderHeader =
        new ThemeListHeader(QStringLiteral("Unistalled Themes (Browse/Edit)"), m_openedFolderList);
    m_openedFolderHeader->setObjectName(QStringLiteral("openedFolderHeader"));
    m_openedFolderHeader->hide();

    // Right side: the preview with the size label under it; the text area lies over both.
    auto *rightPane = new QWidget(central);
    m_rightLayout = new QGridLayout(rightPane);
    m_rightLayout->setContentsMargins(0, 0, 0, 0);
    m_rightLayout->setSpacing(0);
    m_preview = new PreviewPane(rightPane);
    m_rightLayout->addWidget(m_preview, 0, 0);

    // Bottom bar with the install button.
    m_bottomBar = new BackdropCanvas(bottomBar, central);
    m_bottomBar->setObjectName(QStringLiteral("bottomBar"));
    m_bottomBar->setFixedHeight(31);
    m_installButton = new QPushButton(QStringLiteral("Install"), m_bottomBar);
    m_installButton->setObjectName(QStringLiteral("installButton"));
    QFont buttonFont = m_installButton->font();
    buttonFont.setPixelSize(11);
    m_installButton->setFont(buttonFont);
    m_installButton->setGeometry(250, 6, 80, 20);
    m_installButton->setEnabled(false);
    m_installButton->hide();

    // A hairline closes off the lists from the preview side.
    auto *divider = new QWidget(central);
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    QPalette dividerPalette = divider->palette();
    dividerPalette.setColor(QPalette::Window, QColor(0xA9, 0xB1, 0xBC));
    divider->setPalette(dividerPalette);

    auto *grid = new QGridLayout(central);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(leftColumn, 0, 0);
    grid->addWidget(divider, 0, 1);
    grid->addWidget(rightPane, 0, 2);
    grid->addWidget(m_bottomBar, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);

    m_repaintTimer = new QTimer(this);
    m_repaintTimer->setObjectName(QStringLiteral("repaintTimer"));
    m_repaintTimer->setSingleShot(true);
    m_repaintTimer->setInterval(10);

    for (FileLister *list : {m_shippedList, m_userList, m_openedFolderList})
        list->setPlatform(m_context.platform);
}

void MainWindow::connectControls()
{
    connect(m_shippedList, &FileLister::rowSelectionChanged, this, &MainWindow::onShippedSelectionChanged);
    connect(m_userList, &FileLister::rowSelectionChanged, this, &MainWindow::onUserSelectionChanged);
    connect(m_openedFolderList, &FileLister::rowSelectionChanged, this,
            &MainWindow::onOpenedFolderSelectionChanged);
    connectSelection();
    connectEditor();
    connectDiskWatch();
    connect(m_repaintTimer, &QTimer::timeout, this, &MainWindow::repaintPreviewAndEditor);
}

void MainWindow::setIconProvider(const FileLister::IconProvider &provider)
{
    for (FileLister *list : {m_shippedList, m_userList, m_openedFolderList})
        list->setIconProvider(provider);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    m_repaintTimer->start();
    // The first activation follows the opening, which has just read everything from disk.
    if (isActiveWindow() && std::exchange(m_activatedBefore, true))
        reloadSelectedUserRow();
}

void MainWindow::afterFirstShow()
{
    if (m_textArea)
        m_textArea->hide();
    m_preview->canvas()->show();
    if (!std::exchange(m_listsFilledBeforeOpening, false))
        getThemes();
    m_preview->showStart();
    m_preview->canvas()->update();

    const QString current = m_context.prefsDict->text(PrefKeys::lastSelectedItem);
    if (!current.isEmpty()) {
        restoreLastSelection(current);
    } else {
        // No list takes the focus by itself when the window first activates: the current list
        // is the one the user picks.
        centralWidget()->setFocus(Qt::OtherFocusReason);
    }
    checkForNewVersionOnce();
}

void MainWindow::beforeClose()
{
    commitText();
    QCoreApplication::quit();
}

void MainWindow::fillListsBeforeOpening()
{
    if (isVisible() || m_context.prefsDict->text(PrefKeys::rapidWeaverLocation).isEmpty())
        return;
    getThemes();
    m_listsFilledBeforeOpening = true;
}

void MainWindow::checkForNewVersionOnce()
{
    if (m_versionCheckStarted)
        return;
    m_versionCheckStarted = true;
    startVersionCheck();
}

void MainWindow::startVersionCheck()
{
    // Owned by the application, so the check outlives the splash window that asks for it.
    ::startVersionCheck(m_context, QCoreApplication::instance());
}

void MainWindow::repaintPreviewAndEditor()
{
    m_preview->canvas()->update();
    if (m_textArea)
        m_textArea->viewport()->update();
}

void MainWindow::getThemes()
{
    PrefsDictionary &prefs = *m_context.prefsDict;
    // Asked once per filling: asking again after every cancel would leave someone without
    // RapidWeaver no way out of the dialog, not even to quit. The user's own themes are listed
    // either way, and the next filling asks again.
    if (prefs.text(PrefKeys::rapidWeaverLocation).isEmpty() && m_locateRapidWeaver)
        m_locateRapidWeaver();

    const QString rapidWeaver = prefs.text(PrefKeys::rapidWeaverLocation);
    if (!rapidWeaver.isEmpty() && QFileInfo::exists(rapidWeaver)) {
        fillShippedList();
        if (m_shippedList->topLevelItemCount() == 0) {
            m_shippedList->clear();
            m_shippedList->listfiles(ThemeLocations::installFolder(rapidWeaver), -1);
        }
    }
    m_shippedList->keepTopLevelRows(
        [](const QString &text, const QString &) { return ThemeLocations::isThemeName(text); });
    refreshUserThemes();
}

void MainWindow::fillShippedList()
{
    const QString rapidWeaver = m_context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    if (rapidWeaver.isEmpty())
        return;
    const std::optional<QList<FolderEntry>> shipped = ThemeLocations::shippedThemes(rapidWeaver);
    if (!shipped) {
        // Without a "Themes" folder the list keeps its rows, in the same order as always.
        m_shippedList->sortTopLevelRows();
        return;
    }
    m_shippedList->clear();
    m_shippedList->addRows(*shipped);
}

void MainWindow::refreshUserThemes()
{
    const QString folder = m_context.folders.userThemes;
    if (!folder.isEmpty() && QFileInfo::exists(folder)) {
        m_userList->clear();
        m_userList->listfiles(folder, -1);
    }
    keepThemesAndFolders(m_userList);
}

void MainWindow::keepThemesAndFolders(FileLister *list)
{
    list->keepTopLevelRows(ThemeLocations::keptByThemeFilter);
}

void MainWindow::buildToolbarAndMenus()
{
    m_toolBar = new MainToolBar(this);
    addToolBar(m_toolBar);
    m_menuBar = new MainMenuBar(this);
    setMenuBar(m_menuBar);
    // The application object owns Preferences, User's Guide and About, so they work with
    // no window open; the main window's menus only show them.
    if (const auto *app = qobject_cast<App *>(QCoreApplication::instance()))
        m_menuBar->setApplicationActions(app->preferencesAction(), app->usersGuideAction(),
                                         app->aboutAction());
    m_menuBar->setStateProvider([this] { return menuState(); });
    bindListKeys();
}

void MainWindow::bindListKeys()
{
    // The usual keys of a file manager for the commands a user reaches for most. They belong to
    // the theme lists alone, so that in the editor Delete and Ctrl+D stay the text's, and they do
    // what a click on the toolbar item does, only while the item can be clicked.
    const struct
    {
        const QString &item;
        QKeySequence keys;
    } listKeys[] = {
        {ToolItems::remove, QKeySequence(Qt::Key_Delete)},
        {ToolItems::rename, QKeySequence(Qt::Key_F2)},
        {ToolItems::duplicate, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {ToolItems::reveal, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
    };
    for (const auto &entry : listKeys) {
        QAction *toolItem = m_toolBar->item(entry.item);
        auto *key = new QAction(this);
        key->setObjectName(entry.item + QStringLiteral("Key"));
        key->setShortcut(entry.keys);
        key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QAction::triggered, toolItem, [toolItem] {
            if (toolItem->isEnabled())
                toolItem->trigger();
        });
        for (FileLister *list : {m_shippedList, m_userList, m_openedFolderList})
            list->addAction(key);
    }
}

MenuState MainWindow::menuState() const
{
    MenuState state;
    state.userListHasSelection = m_userList->selectedRow() >= 0;
    state.openedFolderHasSelection =
        m_openedFolderList->isVisible() && m_openedFolderList->selectedRow() >= 0;
    state.editorShown = m_textArea && m_textArea->isVisible();
    state.themeSelected = !themeToSearch().isEmpty();
    state.currentItemPath = selectedItemPath().value_or(QString());
    return state;
}

std::optional<QString> MainWindow::selectedItemPath() const
{
    const FileLister *list = currentListWidget();
    return list ? list->selectedPath() : std::nullopt;
}

QString MainWindow::selectedItemType() const
{
    return itemType(selectedItemPath().value_or(QString()));
}

void MainWindow::restoreLastSelection(const QString &storedPath)
{
    m_currentList = ThemeList::User;
    const QStringList fields = storedPath.split(QLatin1Char('/'));
    for (const QString &field : fields) {
        if (field.isEmpty())
            continue;
        // Every folder row of that name opens, not only the first; rows an expansion adds are
        // walked as well.
        m_userList->walkRows([&field](QTreeWidgetItem *item) {
            if (item->text(0).compare(field, Qt::CaseInsensitive) == 0 && FileLister::isFolderRow(item) &&
                QFileInfo(FileLister::pathOf(item)).isDir())
                item->setExpanded(true);
        });
    }

    QString target = fields.last();
    if (target.isEmpty() && fields.size() > 1)
        target = fields.at(fields.size() - 2);
    m_userList->setFocus(Qt::OtherFocusReason);
    if (target.isEmpty())
        return;
    QTreeWidgetItem *match = nullptr;
    m_userList->walkRows([&](QTreeWidgetItem *item) {
        if (!match && item->text(0).compare(target, Qt::CaseInsensitive) == 0)
            match = item;
    });
    if (match) {
        m_userList->setCurrentItem(match);
        m_userList->scrollToItem(match);
    }
}
