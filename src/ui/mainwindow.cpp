#include "ui/mainwindow.h"

#include "app/appcontext.h"
#include "app/geticon.h"
#include "app/globals.h"
#include "app/prefsdictionary.h"
#include "app/rwlocation.h"
#include "app/toolbaritem.h"
#include "themes/itemtype.h"
#include "themes/previewgeometry.h"
#include "themes/themelocations.h"
#include "ui/app.h"
#include "ui/backdropcanvas.h"
#include "ui/labels.h"
#include "ui/mainmenubar.h"
#include "ui/maintoolbar.h"
#include "ui/newversiondialog.h"
#include "ui/previewcanvas.h"
#include "ui/resourcepicture.h"
#include "ui/splitbar.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString headerStrip = QStringLiteral("listboxHeadercopy2.tif");
const QString bottomBar = QStringLiteral("bottomLeopard2.png");
constexpr int leftColumnWidth = 337;
constexpr int headingHeight = 18;
constexpr int shortestList = 50;

QLabel *makeListTitle(const QString &name, const QString &text, QWidget *strip)
{
    QLabel *label = Labels::plain(strip, name, text);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Labels::setSmallGrey(label);
    auto *layout = new QHBoxLayout(strip);
    layout->setContentsMargins(8, 0, 17, 0);
    layout->addStretch(1);
    layout->addWidget(label);
    return label;
}

// A header strip over the list's heading, with the list's title on it.
BackdropCanvas *makeHeaderStrip(const QString &name, FileLister *list)
{
    list->header()->setFixedHeight(headingHeight);
    auto *strip = new BackdropCanvas(headerStrip, list->header());
    strip->setObjectName(name);
    strip->coverParent();
    return strip;
}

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
{
    setObjectName(QStringLiteral("mainWindow"));
    setWindowTitle(QStringLiteral("Lumbrook"));
    m_startPicture = resourcePicture(QStringLiteral("LMBKsplash25.jpg"), devicePixelRatioF());

    buildControls();
    buildToolbarAndMenus();
    connectControls();
    connectCommands();
    setIconProvider([&context](const QString &path, qreal devicePixelRatio) {
        return getIcon(path, *context.platform, devicePixelRatio);
    });
    setRapidWeaverLocator(
        [&context] { getRWLocation(*context.prefsDict, context.folders, *context.prompts); });

    resize(1072, 639);
    setMinimumSize(850, 400);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());

    // The first shot just after creation settles the first paint.
    Timer1->start();
}

const QImage &MainWindow::folderPicture() const
{
    if (m_folderPicture.isNull())
        m_folderPicture = resourcePicture(QStringLiteral("genericFolder.tiff"), devicePixelRatioF());
    return m_folderPicture;
}

MainWindow::~MainWindow()
{
    disconnectSelection();
    // Globals outlive the window: leave no pointer to its lists behind.
    Globals *globals = m_context.globals;
    if (globals &&
        (globals->theBox == ListBox1 || globals->theBox == ListBox2 || globals->theBox == uninstalledList))
        globals->theBox = nullptr;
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

    WindowSplitter1 = new SplitBar(Qt::Vertical, leftColumn);
    WindowSplitter1->setObjectName(QStringLiteral("WindowSplitter1"));
    WindowSplitter1->setHandleWidth(8);
    WindowSplitter1->setChildrenCollapsible(false);
    ListBox1 =
        makeList(QStringLiteral("ListBox1"), QStringLiteral("RW Installed Themes (browse)"), WindowSplitter1);
    ListBox2 = makeList(QStringLiteral("ListBox2"), QStringLiteral("Installed User Themes (browse/edit)"),
                        WindowSplitter1);
    WindowSplitter1->addWidget(ListBox1);
    WindowSplitter1->addWidget(ListBox2);
    WindowSplitter1->setStretchFactor(0, 0);
    WindowSplitter1->setStretchFactor(1, 1);
    WindowSplitter1->setSizes({285, 314});
    leftLayout->addWidget(WindowSplitter1, 0, 0);

    uninstalledList = makeList(QStringLiteral("uninstalledList"), QString(), leftColumn);
    uninstalledList->hide();
    leftLayout->addWidget(uninstalledList, 0, 0);

    // The strips and titles ride on their list's heading, so they move with the split bar.
    Canvas3 = makeHeaderStrip(QStringLiteral("Canvas3"), ListBox1);
    StaticText1 =
        makeListTitle(QStringLiteral("StaticText1"), QStringLiteral("Installed RW Themes (Browse)"), Canvas3);
    Canvas4 = makeHeaderStrip(QStringLiteral("Canvas4"), ListBox2);
    StaticText5 = makeListTitle(QStringLiteral("StaticText5"),
                                QStringLiteral("Installed User Themes (Browse/Edit)"), Canvas4);
    Canvas5 = makeHeaderStrip(QStringLiteral("Canvas5"), uninstalledList);
    StaticText2 = makeListTitle(QStringLiteral("StaticText2"),
                                QStringLiteral("Unistalled Themes (Browse/Edit)"), Canvas5);
    Canvas5->hide();
    StaticText2->hide();
    // A screen reader announces each list by the title the user reads over it.
    for (const auto &[list, title] : {std::pair{ListBox1, StaticText1}, std::pair{ListBox2, StaticText5},
                                      std::pair{uninstalledList, StaticText2}}) {
        list->setAccessibleName(title->text());
        list->header()->setAccessibleName(title->text());
    }

    // Right side: the framed preview with the size label under it; the editor lies over both.
    auto *rightPane = new QWidget(central);
    auto *rightLayout = new QGridLayout(rightPane);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);

    auto *previewPage = new QWidget(rightPane);
    auto *previewLayout = new QVBoxLayout(previewPage);
    previewLayout->setContentsMargins(19, 14, 20, 7);
    previewLayout->setSpacing(8);
    GroupBox1 = new QGroupBox(previewPage);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto *frameLayout = new QVBoxLayout(GroupBox1);
    frameLayout->setContentsMargins(6, 9, 8, 9);
    Canvas1 = new PreviewCanvas(GroupBox1);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setAccessibleName(QStringLiteral("Preview"));
    Canvas1->setStartPicture(m_startPicture);
    frameLayout->addWidget(Canvas1);
    previewLayout->addWidget(GroupBox1, 1);

    StaticText3 = new QLabel(QStringLiteral("Actual Image Size: 000 x 000"), previewPage);
    StaticText3->setObjectName(QStringLiteral("StaticText3"));
    StaticText3->setTextFormat(Qt::PlainText);
    StaticText3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StaticText3->setFixedSize(253, 18);
    QFont sizeFont = StaticText3->font();
    sizeFont.setPixelSize(12);
    StaticText3->setFont(sizeFont);
    // Hidden, it still keeps its room, so the frame does not jump when it appears.
    QSizePolicy keepRoom = StaticText3->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    StaticText3->setSizePolicy(keepRoom);
    StaticText3->hide();
    previewLayout->addWidget(StaticText3, 0, Qt::AlignRight);
    rightLayout->addWidget(previewPage, 0, 0);

    EditField1 = new QPlainTextEdit(rightPane);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setAccessibleName(QStringLiteral("Editor"));
    EditField1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    EditField1->setFrameShape(QFrame::StyledPanel);
    QPalette editPalette = EditField1->palette();
    editPalette.setColor(QPalette::Base, Qt::white);
    editPalette.setColor(QPalette::Text, Qt::black);
    EditField1->setPalette(editPalette);
    EditField1->hide();
    rightLayout->addWidget(EditField1, 0, 0);

    // Bottom bar with the install button.
    Canvas2 = new BackdropCanvas(bottomBar, central);
    Canvas2->setObjectName(QStringLiteral("Canvas2"));
    Canvas2->setFixedHeight(31);
    InstallButton = new QPushButton(QStringLiteral("Install"), Canvas2);
    InstallButton->setObjectName(QStringLiteral("InstallButton"));
    QFont buttonFont = InstallButton->font();
    buttonFont.setPixelSize(11);
    InstallButton->setFont(buttonFont);
    InstallButton->setGeometry(250, 6, 80, 20);
    InstallButton->setEnabled(false);
    InstallButton->hide();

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
    grid->addWidget(Canvas2, 1, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);
    Timer1->setInterval(10);
    m_redecodeTimer = new QTimer(this);
    m_redecodeTimer->setSingleShot(true);
    m_redecodeTimer->setInterval(120);

    for (FileLister *list : {ListBox1, ListBox2, uninstalledList})
        list->setPlatform(m_context.platform);
}

void MainWindow::connectControls()
{
    connect(ListBox1, &FileLister::rowSelectionChanged, this, &MainWindow::ListBox1_Change);
    connect(ListBox2, &FileLister::rowSelectionChanged, this, &MainWindow::ListBox2_Change);
    connect(uninstalledList, &FileLister::rowSelectionChanged, this, &MainWindow::uninstalledList_Change);
    connectSelection();
    connectEditor();
    connect(Timer1, &QTimer::timeout, this, &MainWindow::Timer1_Action);
    connect(Canvas1, &PreviewCanvas::resized, m_redecodeTimer, qOverload<>(&QTimer::start));
    connect(m_redecodeTimer, &QTimer::timeout, this, &MainWindow::decodeShownPicture);
}

void MainWindow::setIconProvider(const FileLister::IconProvider &provider)
{
    for (FileLister *list : {ListBox1, ListBox2, uninstalledList})
        list->setIconProvider(provider);
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    Timer1->start();
    // The first activation follows the opening, which has just read everything from disk.
    if (isActiveWindow() && std::exchange(m_activatedBefore, true))
        UpdateEdit();
}

void MainWindow::afterFirstShow()
{
    EditField1->hide();
    Canvas1->show();
    getThemes();
    Canvas1->setPicture(m_startPicture);
    Canvas1->update();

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

void MainWindow::Timer1_Action()
{
    Canvas1->update();
    EditField1->viewport()->update();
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
        getAllInstalledThemes();
        if (ListBox1->topLevelItemCount() == 0) {
            ListBox1->clear();
            ListBox1->listfiles(ThemeLocations::installFolder(rapidWeaver), -1);
        }
    }
    ListBox1->keepTopLevelRows(
        [](const QString &text, const QString &) { return ThemeLocations::isThemeName(text); });
    refreshUserThemes();
}

void MainWindow::getAllInstalledThemes()
{
    const QString rapidWeaver = m_context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    if (rapidWeaver.isEmpty())
        return;
    const std::optional<QList<FolderEntry>> shipped = ThemeLocations::shippedThemes(rapidWeaver);
    if (!shipped) {
        // Without a "Themes" folder the list keeps its rows, in the same order as always.
        ListBox1->sortTopLevelRows();
        return;
    }
    ListBox1->clear();
    ListBox1->addRows(*shipped);
}

void MainWindow::refreshUserThemes()
{
    const QString folder = m_context.folders.userThemes;
    if (!folder.isEmpty() && QFileInfo::exists(folder)) {
        ListBox2->clear();
        ListBox2->listfiles(folder, -1);
    }
    applyThemeFilter(ListBox2);
}

void MainWindow::applyThemeFilter(FileLister *list)
{
    list->keepTopLevelRows(ThemeLocations::keptByThemeFilter);
}

void MainWindow::buildToolbarAndMenus()
{
    Toolbar11 = new MainToolBar(this);
    addToolBar(Toolbar11);
    menuBar1 = new MainMenuBar(this);
    setMenuBar(menuBar1);
    // The application object owns Preferences, User's Guide and About, so they work with
    // no window open; the main window's menus only show them.
    if (const auto *app = qobject_cast<App *>(QCoreApplication::instance()))
        menuBar1->setApplicationActions(app->preferencesAction(), app->usersGuideAction(),
                                        app->aboutAction());
    menuBar1->setStateProvider([this] { return menuState(); });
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
        QAction *toolItem = Toolbar11->item(entry.item);
        auto *key = new QAction(this);
        key->setObjectName(entry.item + QStringLiteral("Key"));
        key->setShortcut(entry.keys);
        key->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(key, &QAction::triggered, toolItem, [toolItem] {
            if (toolItem->isEnabled())
                toolItem->trigger();
        });
        for (FileLister *list : {ListBox1, ListBox2, uninstalledList})
            list->addAction(key);
    }
}

MenuState MainWindow::menuState() const
{
    MenuState state;
    state.userListHasSelection = ListBox2->selectedRow() >= 0;
    state.openedFolderHasSelection = uninstalledList->isVisible() && uninstalledList->selectedRow() >= 0;
    state.editorShown = EditField1->isVisible();
    state.currentItemPath = selectedPath();
    return state;
}

QString MainWindow::selectedPath() const
{
    const FileLister *list = m_context.globals->theBox;
    if (!list || list->selectedRow() < 0)
        return QString();
    return list->rowPath(list->selectedRow());
}

QString MainWindow::getType() const
{
    return itemType(selectedPath());
}

void MainWindow::restoreLastSelection(const QString &storedPath)
{
    m_context.globals->theBox = ListBox2;
    const QStringList fields = storedPath.split(QLatin1Char('/'));
    for (const QString &field : fields) {
        if (field.isEmpty())
            continue;
        // Every folder row of that name opens, not only the first; rows an expansion adds are
        // walked as well.
        ListBox2->walkRows([&field](QTreeWidgetItem *item) {
            if (item->text(0).compare(field, Qt::CaseInsensitive) == 0 && FileLister::isFolderRow(item) &&
                QFileInfo(FileLister::pathOf(item)).isDir())
                item->setExpanded(true);
        });
    }

    QString target = fields.last();
    if (target.isEmpty() && fields.size() > 1)
        target = fields.at(fields.size() - 2);
    ListBox2->setFocus(Qt::OtherFocusReason);
    if (target.isEmpty())
        return;
    QTreeWidgetItem *match = nullptr;
    ListBox2->walkRows([&](QTreeWidgetItem *item) {
        if (!match && item->text(0).compare(target, Qt::CaseInsensitive) == 0)
            match = item;
    });
    if (match) {
        ListBox2->setCurrentItem(match);
        ListBox2->scrollToItem(match);
    }
}

QImage MainWindow::decodeForPreview(const QString &path, QSize *realSize) const
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize real = reader.size();
    if (!real.isValid()) {
        QImage picture = reader.read();
        *realSize = picture.size();
        return picture;
    }
    *realSize = real;
    const qreal ratio = Canvas1->devicePixelRatioF();
    const QSize fit = previewRect(Canvas1->size(), real).size();
    const QSize device = fit * ratio;
    if (fit.isEmpty() || (device.width() >= real.width() && device.height() >= real.height()))
        return reader.read();
    // Only what is shown is decoded: a big preview costs the pixels of the canvas, not its own.
    reader.setScaledSize(device);
    QImage picture = reader.read();
    picture.setDevicePixelRatio(ratio);
    return picture;
}

bool MainWindow::showPicture(const QString &path, const QString &prefix)
{
    QSize real;
    const QImage picture = decodeForPreview(path, &real);
    if (picture.isNull())
        return false;

    m_shownPath = path;
    m_shownRealSize = real;
    m_shownKey = picture.cacheKey();
    Canvas1->setPicture(picture);
    StaticText3->setText(prefix + QString::number(real.width()) + QStringLiteral(" x ") +
                         QString::number(real.height()));
    Canvas1->show();
    Canvas1->update();
    return true;
}

void MainWindow::decodeShownPicture()
{
    // A picture decoded for a smaller preview would stay small when the preview grows: decode it
    // again, once the resizing pauses.
    const QImage &shown = Canvas1->picture();
    if (m_shownPath.isEmpty() || shown.isNull() || shown.cacheKey() != m_shownKey)
        return;
    const QSize wanted = previewRect(Canvas1->size(), m_shownRealSize).size() * Canvas1->devicePixelRatioF();
    const QSize have = shown.size();
    if (have.width() >= qMin(wanted.width(), m_shownRealSize.width()) &&
        have.height() >= qMin(wanted.height(), m_shownRealSize.height()))
        return;
    QSize real;
    const QImage picture = decodeForPreview(m_shownPath, &real);
    if (picture.isNull() || real != m_shownRealSize)
        return;
    m_shownKey = picture.cacheKey();
    Canvas1->setPicture(picture);
    Canvas1->update();
}
