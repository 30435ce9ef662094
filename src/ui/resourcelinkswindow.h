#pragma once

#include "app/geticon.h"
#include "app/resourcelinks.h"

#include <QWidget>

struct AppContext;
class ResourceLinkList;
class QLabel;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QToolButton;

// The "Files" window: the user's own list of files, web addresses and e-mail
// addresses for theme work, kept in the resource links file.
class ResourceLinksWindow : public QWidget
{
    Q_OBJECT

public:
    // Value of the hidden column, and the name a row had when renaming began.
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int NameBeforeRenameRole = Qt::UserRole + 1;

    explicit ResourceLinksWindow(AppContext &context, QWidget *parent = nullptr);

    // Shows the one links window, making it first if there is none.
    static ResourceLinksWindow *showOrRaise(AppContext &context, QWidget *parent = nullptr);

    static QIcon webPicture();
    static QIcon mailPicture();

    QLabel *titleLabel() const { return m_titleLabel; }
    ResourceLinkList *linkList() const { return m_linkList; }
    QToolButton *addButton() const { return m_addButton; }
    QToolButton *removeButton() const { return m_removeButton; }
    QPushButton *closeButton() const { return m_closeButton; }

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void loadLinks();
    void saveLinks();
    void addFileFromChooser();
    void removeSelectedLink();
    void addDropped(const QMimeData *data);
    void openCurrentLink();
    void updateRemoveButton();
    // A Control-click on a row: its name becomes editable in place until the editor closes.
    void startRenaming(QListWidgetItem *item);
    void finishRenaming();
    QListWidgetItem *addRow(const ResourceLink &entry, const QIcon &picture);
    void addFile(const QString &path);
    QIcon pictureFor(const QString &value);
    // The file's row picture; none without a platform.
    QIcon fileIcon(const QString &path);
    QList<ResourceLink> entries() const;
    void onItemChanged(QListWidgetItem *item);
    void reportSaveFailure();

    AppContext &m_context;
    ResourceLinks m_listFile;
    // An existing list file that could not be read must not be replaced or deleted.
    bool m_listFileUnreadable = false;
    QList<ResourceLink> m_stored; // what the list file holds, as far as this window knows
    QListWidgetItem *m_renaming = nullptr;
    RowIconCache m_rowIcons;

    QLabel *m_titleLabel = nullptr;
    ResourceLinkList *m_linkList = nullptr;
    QToolButton *m_addButton = nullptr;    // "+"
    QToolButton *m_removeButton = nullptr; // "-"
    QPushButton *m_closeButton = nullptr;
};
