#pragma once

#include "app/themelist.h"
#include "browser/themesearchmodel.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class ThemeSearch;

// "Find in Theme": searches every text file of one theme and lists the hits; it stays open beside
// the main window, and activating a hit asks the main window to show it.
class ThemeSearchWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ThemeSearchWindow(QWidget *parent = nullptr);
    ~ThemeSearchWindow() override;

    // The theme searched from now on, and the list of the main window it was chosen in. Another
    // theme than before stops the search under way and empties the list.
    void setTheme(ThemeList list, const QString &themeFolder);
    QString themeFolder() const { return m_themeFolder; }
    ThemeList themeList() const { return m_list; }

    // What the Find button does: searches the theme for the field's text.
    void startSearch();
    bool isSearching() const;

    QLineEdit *searchField() const { return m_searchField; }
    QPushButton *findButton() const { return m_findButton; }
    QLabel *themeLabel() const { return m_themeLabel; }
    QLabel *statusLabel() const { return m_statusLabel; }
    QTreeView *hitList() const { return m_hitList; }
    ThemeSearchModel *model() const { return m_model; }

protected:
    // Closing stops a search under way: nobody is left to read what it finds.
    void closeEvent(QCloseEvent *event) override;

Q_SIGNALS:
    // A row was activated: the file of the row and, for a hit, the match in it.
    void targetActivated(ThemeList list, const ThemeSearchModel::Target &target);
    // The search ended, whole or stopped; the status line says how it went.
    void searchFinished();

private:
    void activateRow(const QModelIndex &index);
    void searchEnded(const ThemeSearchSummary &summary);
    void updateFindButton();

    QLabel *m_themeLabel = nullptr;
    QLineEdit *m_searchField = nullptr;
    QPushButton *m_findButton = nullptr;
    QTreeView *m_hitList = nullptr;
    QLabel *m_statusLabel = nullptr;
    ThemeSearchModel *m_model = nullptr;
    ThemeSearch *m_search = nullptr;

    ThemeList m_list = ThemeList::None;
    QString m_themeFolder;
};
