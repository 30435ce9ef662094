/*
 * Shows the user's resource links (a name plus a file path or address) and keeps them in the list
 * file. Construction reads the file through getFileList, and each row keeps its value under
 * ValueRole. Adding, removing and renaming change the rows; saveFileList writes them back after
 * each addition, on close and on quit, and skips the write when the rows equal what was last read
 * or written. A failed read sets m_listFileUnreadable, which then blocks every write and delete,
 * and m_renaming tracks the one row being edited from ListBox1_CellClick until its editor closes.
 */
#include "ui/filewindow.h"

#include "app/geticon.h"

#include "app/appcontext.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/filetypesets.h"
#include "ui/labels.h"
#include "ui/lightgrounds.h"
#include "ui/linklistbox.h"
#include "ui/resourcepicture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QToolButton>

namespace {

// Rows 24 pixels high on a light grey ground with dark text whatever the desktop's colours; the
// style paints the desktop's selection over it.
class LinkRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Only the height is forced; the width the style works out for the text and picture stays.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(24);
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option first, so the ground and ink set after it override the
        // item's own.
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = LightGrounds::linkRows;
        option->palette.setColor(QPalette::Text, LightGrounds::ink);
    }
};

bool isExistingFile(const QString &value)
{
    // A relative value is never tested, so a name that happens to resolve from the working
    // directory is not taken for a file.
    return QDir::isAbsolutePath(value) && QFileInfo::exists(value);
}

} // namespace

fileWindow::fileWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_listFile(context.folders.applicationData)
{
    setObjectName(QStringLiteral("fileWindow"));
    setWindowTitle(tr("Files"));
    setMinimumSize(64, 64);
    resize(520, 314);

    StaticText1 = Labels::plain(this, QStringLiteral("StaticText1"), tr("Resource Links:"));
    Labels::setBold(StaticText1);
    StaticText1->setGeometry(20, 7, 112, 20);

    ListBox1 = new LinkListBox(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setAccessibleName(QStringLiteral("Resource Links"));
    ListBox1->setItemDelegate(new LinkRowDelegate(ListBox1));
    ListBox1->setIconSize(QSize(32, 32));
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    BevelButton1 = new QToolButton(this);
    BevelButton1->setObjectName(QStringLiteral("BevelButton1"));
    BevelButton1->setText(QStringLiteral("+"));

    BevelButton2 = new QToolButton(this);
    BevelButton2->setObjectName(QStringLiteral("BevelButton2"));
    BevelButton2->setText(QStringLiteral("-"));
    // Stays disabled until ListBox1_Change sees a selected row.
    BevelButton2->setEnabled(false);

    PushButton1 = new QPushButton(tr("Close"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));

    connect(BevelButton1, &QToolButton::clicked, this, &fileWindow::BevelButton1_Action);
    connect(BevelButton2, &QToolButton::clicked, this, &fileWindow::BevelButton2_Action);
    connect(PushButton1, &QPushButton::clicked, this, &fileWindow::PushButton1_Action);
    connect(ListBox1, &LinkListBox::objectDropped, this, &fileWindow::ListBox1_DropObject);
    connect(ListBox1, &LinkListBox::itemDoubleClicked, this, &fileWindow::ListBox1_DoubleClick);
    connect(ListBox1, &LinkListBox::itemSelectionChanged, this, &fileWindow::ListBox1_Change);
    // A rename request only makes the row editable and opens its editor; ListBox1_CellLostFocus
    // ends it.
    connect(ListBox1, &LinkListBox::renameRequested, this, &fileWindow::ListBox1_CellClick);
    connect(ListBox1, &LinkListBox::itemChanged, this, &fileWindow::onItemChanged);
    // The editor closes on both commit and cancel, so a rename always ends here.
    connect(ListBox1->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &fileWindow::ListBox1_CellLostFocus);

    // Quitting destroys windows without closing them; the list must still be kept.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &fileWindow::saveFileList);

    // Runs last because it fills ListBox1 and sets BevelButton2, which must exist by now.
    getFileList();
}

fileWindow *fileWindow::showWindow(AppContext &context, QWidget *parent)
{
    fileWindow *window = nullptr;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *widget : windows) {
        // Any existing links window is reused as it is, whatever context and parent this call was
        // given.
        if ((window = qobject_cast<fileWindow *>(widget)))
            break;
    }
    if (!window) {
        window = new fileWindow(context, parent);
        // Closing deletes the window, so the next call makes a new one that reads the file again.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

QIcon fileWindow::webPicture()
{
    return resourceIcon({QStringLiteral(":/links/safaripicsm.png")});
}

QIcon fileWindow::mailPicture()
{
    return resourceIcon({QStringLiteral(":/links/mailPicSm.png")});
}

void fileWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list takes every extra pixel; the buttons keep to the bottom edge.
    const int w = width();
    const int h = height();
    // At the starting 520 by 314 size the list is 480 by 239, the small buttons sit at y 280, and
    // Close at x 407, y 281.
    ListBox1->setGeometry(20, 31, qMax(0, w - 40), qMax(0, h - 75));
    BevelButton1->setGeometry(19, h - 34, 32, 21);
    BevelButton2->setGeometry(50, h - 34, 25, 21);
    PushButton1->setGeometry(w - 113, h - 33, 80, 20);
}

void fileWindow::closeEvent(QCloseEvent *event)
{
    // Saved before the close is accepted, since the rows go with the window.
    saveFileList();
    event->accept();
}

static QIcon fileIcon(PlatformServices *platform, const QString &path, qreal devicePixelRatio)
{
    // Without a platform the icon is null; pictureFor then falls back to the link's kind, while
    // addFile shows no picture.
    if (!platform)
        return QIcon();
    return QIcon(QPixmap::fromImage(getIcon(path, *platform, devicePixelRatio)));
}

QIcon fileWindow::pictureFor(const QString &value) const
{
    // An existing absolute file gets its own icon; anything else, or a file whose icon comes back
    // null, gets the web or mail picture or none.
    if (isExistingFile(value)) {
        const QIcon icon = fileIcon(m_context.platform, value, ListBox1->devicePixelRatioF());
        if (!icon.isNull())
            return icon;
    }
    switch (ResourceLinks::pictureFor(value)) {
    case ResourceLinks::Picture::Web:
        return webPicture();
    case ResourceLinks::Picture::Mail:
        return mailPicture();
    case ResourceLinks::Picture::None:
        break;
    }
    return QIcon();
}

QListWidgetItem *fileWindow::addRow(const ResourceLink &entry, const QIcon &picture)
{
    auto *item = new QListWidgetItem(picture, entry.name);
    item->setData(ValueRole, entry.value);
    // Rows are not editable until a rename starts.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    ListBox1->addItem(item);
    return item;
}

QList<ResourceLink> fileWindow::entries() const
{
    QList<ResourceLink> list;
    for (int row = 0; row < ListBox1->count(); ++row) {
        const QListWidgetItem *item = ListBox1->item(row);
        list.append({item->text(), item->data(ValueRole).toString()});
    }
    return list;
}

void fileWindow::getFileList()
{
    QList<ResourceLink> read;
    // A missing file leaves the rows and m_stored untouched; a failed read also keeps the rows and
    // only sets the flag; just a good read replaces the rows.
    switch (m_listFile.read(read)) {
    case ResourceLinks::ReadResult::Missing:
        return;
    case ResourceLinks::ReadResult::Failed:
        m_listFileUnreadable = true;
        return;
    case ResourceLinks::ReadResult::Read:
        m_listFileUnreadable = false;
        m_stored = read;
        break;
    }
    // Cleared before the rows go, since clear() deletes the item it points to.
    m_renaming = nullptr;
    ListBox1->clear();
    for (const ResourceLink &entry : std::as_const(read))
        addRow(entry, pictureFor(entry.value));
    // The selection is gone with the old rows, so the "-" button is updated.
    ListBox1_Change();
}

void fileWindow::saveFileList()
{
    const QList<ResourceLink> list = entries();
    // An empty list is never written; removing the last row deletes the file instead.
    if (list.isEmpty())
        return;
    // A list only looked at is not written again.
    if (list == m_stored && QFileInfo::exists(m_listFile.filePath()))
        return;
    // While the file could not be read it is reported as unsaved rather than overwritten.
    if (m_listFileUnreadable || !m_listFile.write(list)) {
        reportSaveFailure();
        return;
    }
    m_stored = list;
}

void fileWindow::reportSaveFailure()
{
    if (m_context.prompts)
        m_context.prompts->message(tr("The list of resource links could not be saved."),
                                   QDir::toNativeSeparators(m_listFile.filePath()));
}

void fileWindow::addFile(const QString &path)
{
    const QFileInfo info(path);
    const ResourceLink entry{info.fileName(), info.absoluteFilePath()};
    // A name or path the file cannot hold gets a beep and no row.
    if (!ResourceLinks::canStoreName(entry.name) || !ResourceLinks::canStoreValue(entry.value)) {
        m_context.platform->beep();
        return;
    }
    addRow(entry, fileIcon(m_context.platform, entry.value, ListBox1->devicePixelRatioF()));
    saveFileList();
}

void fileWindow::BevelButton1_Action()
{
    FileRequest request;
    request.title = tr("Select a file");
    const QString filter = FileTypeSets::all().nameFilter();
    // With no known file types the chooser gets no filter and shows every file.
    if (!filter.isEmpty())
        request.nameFilters.append(filter);
    const QString path = m_context.prompts->chooseOpenFile(request);
    if (!path.isEmpty())
        addFile(path);
}

void fileWindow::BevelButton2_Action()
{
    const QList<QListWidgetItem *> selected = ListBox1->selectedItems();
    if (selected.isEmpty())
        return;
    // Cleared first so no later editor or change signal touches the deleted item.
    if (selected.first() == m_renaming)
        m_renaming = nullptr;
    delete selected.first();
    // No file stands for an empty list; the next opening then starts empty.
    if (ListBox1->count() == 0 && !m_listFileUnreadable) {
        if (m_listFile.remove())
            m_stored.clear();
        else
            reportSaveFailure();
    }
    ListBox1_Change();
}

void fileWindow::PushButton1_Action()
{
    close();
}

void fileWindow::ListBox1_DropObject(const QMimeData *data)
{
    if (!data)
        return;
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile()) {
            // When any local file is among the URLs, dropped text is never looked at.
            addFile(url.toLocalFile()); // only the first file of several
            return;
        }
    }
    if (data->hasText()) {
        const QString text = data->text();
        // Text that is not an address adds no row but still goes through the save and reload
        // below.
        if (ResourceLinks::isAddress(text)) {
            if (!ResourceLinks::canStoreName(text) || !ResourceLinks::canStoreValue(text)) {
                m_context.platform->beep();
                return;
            }
            addRow({text, text}, pictureFor(text));
        }
        saveFileList();
        // Rebuilds the rows from the file whenever it can be read, so they match what was just
        // stored.
        getFileList();
        return;
    }
    // Neither a local file nor text: a beep.
    m_context.platform->beep();
}

void fileWindow::ListBox1_DoubleClick()
{
    const QListWidgetItem *item = ListBox1->currentItem();
    if (!item || !m_context.platform)
        return;
    // The value is read from ValueRole, since the row shows only the name.
    ResourceLinks::open({item->text(), item->data(ValueRole).toString()}, *m_context.platform);
}

void fileWindow::ListBox1_Change()
{
    BevelButton2->setEnabled(!ListBox1->selectedItems().isEmpty());
}

void fileWindow::ListBox1_CellClick(QListWidgetItem *item)
{
    // The old name is kept so a name the file cannot hold can be put back.
    item->setData(NameBeforeRenameRole, item->text());
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_renaming = item;
    ListBox1->editItem(item);
}

void fileWindow::onItemChanged(QListWidgetItem *item)
{
    // Only the row being renamed is checked, and only a name the file cannot hold is undone.
    if (item != m_renaming || ResourceLinks::canStoreName(item->text()))
        return;
    // The name would not come back from the file as it was typed.
    m_renaming = nullptr;
    item->setText(item->data(NameBeforeRenameRole).toString());
    // Restored so the row stays tracked until its editor closes.
    m_renaming = item;
    m_context.platform->beep();
}

void fileWindow::ListBox1_CellLostFocus()
{
    QListWidgetItem *item = m_renaming;
    if (!item)
        return;
    m_renaming = nullptr;
    // The new name reaches the file at the next save, on adding, closing or quitting.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setData(NameBeforeRenameRole, QVariant());
}
