#pragma once

#include "app/resourcelinks.h"

#include <QWidget>

struct AppContext;
class LinkListBox;
class QLabel;
class QListWidgetItem;
class QMimeData;
class QPushButton;
class QToolButton;

// The "Files" window: the user's own list of files, web addresses and e-mail
// addresses for theme work, kept in the resource links file.
class fileWindow : public QWidget
{
    Q_OBJECT

public:
    // Value of the hidden column, and the name a row had when renaming began.
    static constexpr int ValueRole = Qt::UserRole;
    static constexpr int NameBeforeRenameRole = Qt::UserRole + 1;

    explicit fileWindow(AppContext &context, QWidget *parent = nullptr);

    // Shows the one links window, making it first if there is none.
    static fileWindow *showWindow(AppContext &context, QWidget *parent = nullptr);

    static QIcon webPicture();
    static QIcon mailPicture();

    QLabel *StaticText1 = nullptr;
    LinkListBox *ListBox1 = nullptr;
    QToolButton *BevelButton1 = nullptr; // "+"
    QToolButton *BevelButton2 = nullptr; // "-"
    QPushButton *PushButton1 = nullptr;  // "Close"

public Q_SLOTS:
    void getFileList();
    void saveFileList();
    void BevelButton1_Action();
    void BevelButton2_Action();
    void PushButton1_Action();
    void ListBox1_DropObject(const QMimeData *data);
    void ListBox1_DoubleClick();
    void ListBox1_Change();
    void ListBox1_CellClick(QListWidgetItem *item);
    void ListBox1_CellLostFocus();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QListWidgetItem *addRow(const ResourceLink &entry, const QIcon &picture);
    void addFile(const QString &path);
    QIcon pictureFor(const QString &value) const;
    QList<ResourceLink> entries() const;
    void onItemChanged(QListWidgetItem *item);
    void reportSaveFailure();

    AppContext &m_context;
    ResourceLinks m_listFile;
    // An existing list file that could not be read must not be replaced or deleted.
    bool m_listFileUnreadable = false;
    QList<ResourceLink> m_stored; // what the list file holds, as far as this window knows
    QListWidgetItem *m_renaming = nullptr;
};
