/*
 * Shows the user's list of resource links, each a name with a file path or address, and keeps it
 * in a list file in the application data folder. Rows are added from a chooser or by dropping,
 * removed with the minus button, renamed after a Control-click and opened by double-click. Each
 * row holds the name as text and the value under ValueRole, and entries() reads them back in row
 * order. loadLinks fills the rows at construction. saveLinks writes them after an add, on close
 * and on quit, and skips a list that has not changed.
 */
#include "ui/resourcelinkswindow.h"

#include "app/appcontext.h"
#include "app/geticon.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/filetypesets.h"
#include "ui/labels.h"
#include "ui/lightgrounds.h"
#include "ui/resourcelinklist.h"
#include "ui/resourcepicture.h"
#include "ui/windowplacement.h"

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

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(24);
        return size;
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->backgroundBrush = LightGrounds::linkRows;
        option->palette.setColor(QPalette::Text, LightGrounds::ink);
    }
};

bool isExistingFile(const QString &value)
{
    return QDir::isAbsolutePath(value) && QFileInfo::exists(value);
}

} // namespace

ResourceLinksWindow::ResourceLinksWindow(AppContext &context, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_context(context)
    , m_listFile(context.folders.applicationData)
{
    setObjectName(QStringLiteral("resourceLinksWindow"));
    setWindowTitle(tr("Files"));
    setMinimumSize(64, 64);
    resize(520, 314);

    m_titleLabel = Labels::plain(this, QStringLiteral("titleLabel"), tr("Resource Links:"));
    Labels::setBold(m_titleLabel);
    m_titleLabel->setGeometry(20, 7, 112, 20);

    m_linkList = new ResourceLinkList(this);
    m_linkList->setObjectName(QStringLiteral("linkList"));
    m_linkList->setAccessibleName(QStringLiteral("Resource Links"));
    m_linkList->setItemDelegate(new LinkRowDelegate(m_linkList));
    m_linkList->setIconSize(QSize(32, 32));
    m_linkList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_linkList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    m_addButton = new QToolButton(this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setText(QStringLiteral("+"));

    m_removeButton = new QToolButton(this);
    m_removeButton->setObjectName(QStringLiteral("removeButton"));
    m_removeButton->setText(QStringLiteral("-"));
    // The minus button starts disabled; updateRemoveButton enables it whenever a row is selected.
    m_removeButton->setEnabled(false);

    m_closeButton = new QPushButton(tr("Close"), this);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));

    connect(m_addButton, &QToolButton::clicked, this, &ResourceLinksWindow::addFileFromChooser);
    connect(m_removeButton, &QToolButton::clicked, this, &ResourceLinksWindow::removeSelectedLink);
    connect(m_closeButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_linkList, &ResourceLinkList::objectDropped, this, &ResourceLinksWindow::addDropped);
    connect(m_linkList, &ResourceLinkList::itemDoubleClicked, this, &ResourceLinksWindow::openCurrentLink);
    connect(m_linkList, &ResourceLinkList::itemSelectionChanged, this, &ResourceLinksWindow::updateRemoveButton);
    connect(m_linkList, &ResourceLinkList::renameRequested, this, &ResourceLinksWindow::startRenaming);
    connect(m_linkList, &ResourceLinkList::itemChanged, this, &ResourceLinksWindow::onItemChanged);
    // closeEditor fires however the editor ends, committed or cancelled, so every rename is
    // finished here.
    connect(m_linkList->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            &ResourceLinksWindow::finishRenaming);

    // Quitting destroys windows without closing them; the list must still be kept.
    connect(qApp, &QCoreApplication::aboutToQuit, this, &ResourceLinksWindow::saveLinks);

    loadLinks();
}

ResourceLinksWindow *ResourceLinksWindow::showOrRaise(AppContext &context, QWidget *parent)
{
    return WindowPlacement::showOrRaise<ResourceLinksWindow>(
        [&] { return new ResourceLinksWindow(context, parent); });
}

QIcon ResourceLinksWindow::webPicture()
{
    return resourceIcon({QStringLiteral(":/links/safaripicsm.png")});
}

QIcon ResourceLinksWindow::mailPicture()
{
    return resourceIcon({QStringLiteral(":/links/mailPicSm.png")});
}

void ResourceLinksWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The list takes every extra pixel; the buttons keep to the bottom edge.
    const int w = width();
    const int h = height();
    // At the opening 520x314 the list is 480x239 at 20,31 and the buttons sit 34 pixels above the
    // bottom; qMax keeps the list from a negative size near the 64x64 minimum.
    m_linkList->setGeometry(20, 31, qMax(0, w - 40), qMax(0, h - 75));
    m_addButton->setGeometry(19, h - 34, 32, 21);
    m_removeButton->setGeometry(50, h - 34, 25, 21);
    m_closeButton->setGeometry(w - 113, h - 33, 80, 20);
}

void ResourceLinksWindow::closeEvent(QCloseEvent *event)
{
    // Closing always goes ahead; a failed save only shows its message.
    saveLinks();
    event->accept();
}

QIcon ResourceLinksWindow::fileIcon(const QString &path)
{
    // Without platform services no file icon is made, and pictureFor falls back to the address
    // pictures, if any.
    if (!m_context.platform)
        return QIcon();
    return QIcon(
        QPixmap::fromImage(getIcon(path, *m_context.platform, m_rowIcons, m_linkList->devicePixelRatioF())));
}

QIcon ResourceLinksWindow::pictureFor(const QString &value)
{
    // An existing file with a usable icon wins; any other value is classed by ResourceLinks,
    // giving the web picture, the mail picture or none.
    if (isExistingFile(value)) {
        const QIcon icon = fileIcon(value);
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

QListWidgetItem *ResourceLinksWindow::addRow(const ResourceLink &entry, const QIcon &picture)
{
    auto *item = new QListWidgetItem(picture, entry.name);
    item->setData(ValueRole, entry.value);
    // Rows are read-only except while startRenaming has made one editable.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    m_linkList->addItem(item);
    return item;
}

QList<ResourceLink> ResourceLinksWindow::entries() const
{
    QList<ResourceLink> list;
    for (int row = 0; row < m_linkList->count(); ++row) {
        const QListWidgetItem *item = m_linkList->item(row);
        list.append({item->text(), item->data(ValueRole).toString()});
    }
    return list;
}

void ResourceLinksWindow::loadLinks()
{
    QList<ResourceLink> read;
    // Missing leaves the rows and the flag as they are; Failed marks the file unreadable so
    // nothing is written over it; only Read replaces the rows and m_stored.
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
    // clear() deletes every item, so the pointer to a row under rename must be dropped first.
    m_renaming = nullptr;
    m_linkList->clear();
    for (const ResourceLink &entry : std::as_const(read))
        addRow(entry, pictureFor(entry.value));
    updateRemoveButton();
}

void ResourceLinksWindow::saveLinks()
{
    const QList<ResourceLink> list = entries();
    // An empty list is never written; removing the last row removes the file instead.
    if (list.isEmpty())
        return;
    // A list only looked at is not written again.
    if (list == m_stored && QFileInfo::exists(m_listFile.filePath()))
        return;
    // While the file could not be read, nothing is written over it and the failure is reported
    // instead.
    if (m_listFileUnreadable || !m_listFile.write(list)) {
        reportSaveFailure();
        return;
    }
    // m_stored moves only after a successful write, so a failed write is tried again at the next
    // save.
    m_stored = list;
}

void ResourceLinksWindow::reportSaveFailure()
{
    // Without prompts the failure passes silently.
    if (m_context.prompts)
        m_context.prompts->message(tr("The list of resource links could not be saved."),
                                   QDir::toNativeSeparators(m_listFile.filePath()));
}

void ResourceLinksWindow::addFile(const QString &path)
{
    const QFileInfo info(path);
    // The name shown is the bare file name; the stored value is the absolute path.
    const ResourceLink entry{info.fileName(), info.absoluteFilePath()};
    // A name or value the list file cannot hold is refused with a beep, and no row is added.
    if (!ResourceLinks::canStoreName(entry.name) || !ResourceLinks::canStoreValue(entry.value)) {
        m_context.platform->beep();
        return;
    }
    addRow(entry, fileIcon(entry.value));
    saveLinks();
}

void ResourceLinksWindow::addFileFromChooser()
{
    FileRequest request;
    request.title = tr("Select a file");
    const QString filter = FileTypeSets::all().nameFilter();
    // With an empty filter no name filter is set, so the chooser offers every file.
    if (!filter.isEmpty())
        request.nameFilters.append(filter);
    const QString path = m_context.prompts->chooseOpenFile(request);
    if (!path.isEmpty())
        addFile(path);
}

void ResourceLinksWindow::removeSelectedLink()
{
    const QList<QListWidgetItem *> selected = m_linkList->selectedItems();
    if (selected.isEmpty())
        return;
    // Forgetting the row before deleting it keeps finishRenaming from touching a deleted item.
    if (selected.first() == m_renaming)
        m_renaming = nullptr;
    // Deleting the item takes it out of the list; single selection means this is the only selected
    // row.
    delete selected.first();
    // No file stands for an empty list; the next opening then starts empty.
    if (m_linkList->count() == 0 && !m_listFileUnreadable) {
        // On success m_stored is emptied, so the next added row is written; a file that could not
        // be read is left in place.
        if (m_listFile.remove())
            m_stored.clear();
        else
            reportSaveFailure();
    }
    updateRemoveButton();
}

void ResourceLinksWindow::addDropped(const QMimeData *data)
{
    if (!data)
        return;
    // The first local file among the URLs is added and the rest are ignored, before any text is
    // looked at.
    const QList<QUrl> urls = data->urls();
    for (const QUrl &url : urls) {
        if (url.isLocalFile()) {
            addFile(url.toLocalFile()); // only the first file of several
            return;
        }
    }
    // Every text drop ends with a save and a reload, so the rows are rebuilt from the list file
    // when it reads back; text that is not an address adds no row.
    if (data->hasText()) {
        const QString text = data->text();
        if (ResourceLinks::isAddress(text)) {
            if (!ResourceLinks::canStoreName(text) || !ResourceLinks::canStoreValue(text)) {
                m_context.platform->beep();
                return;
            }
            addRow({text, text}, pictureFor(text));
        }
        saveLinks();
        loadLinks();
        return;
    }
    // A drop with neither a local file nor text only beeps.
    m_context.platform->beep();
}

void ResourceLinksWindow::openCurrentLink()
{
    const QListWidgetItem *item = m_linkList->currentItem();
    if (!item || !m_context.platform)
        return;
    ResourceLinks::open({item->text(), item->data(ValueRole).toString()}, *m_context.platform);
}

void ResourceLinksWindow::updateRemoveButton()
{
    m_removeButton->setEnabled(!m_linkList->selectedItems().isEmpty());
}

void ResourceLinksWindow::startRenaming(QListWidgetItem *item)
{
    // The name is kept in the row so onItemChanged can put it back if the edit cannot be stored.
    item->setData(NameBeforeRenameRole, item->text());
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_renaming = item;
    // editItem opens an editor only on an editable row, so the flag is set first.
    m_linkList->editItem(item);
}

void ResourceLinksWindow::onItemChanged(QListWidgetItem *item)
{
    // Changes to other rows, and names that can be stored, pass untouched.
    if (item != m_renaming || ResourceLinks::canStoreName(item->text()))
        return;
    // The name would not come back from the file as it was typed.
    m_renaming = nullptr;
    // With m_renaming cleared, the itemChanged this setText raises returns at once; restoring it
    // afterwards lets finishRenaming still end this edit.
    item->setText(item->data(NameBeforeRenameRole).toString());
    m_renaming = item;
    m_context.platform->beep();
}

void ResourceLinksWindow::finishRenaming()
{
    QListWidgetItem *item = m_renaming;
    if (!item)
        return;
    m_renaming = nullptr;
    // The row goes back to read-only and the kept name is dropped.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setData(NameBeforeRenameRole, QVariant());
}
