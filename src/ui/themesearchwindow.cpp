/*
 * Builds and drives the Find in Theme window. The field and Find button start a ThemeSearch on the
 * current theme folder. Its found() signal feeds rows straight into the ThemeSearchModel shown in
 * the tree view, and its finished() summary becomes the status line. setTheme() picks the folder
 * that is searched. Activating a row passes the model's target, with the list the theme came from,
 * to the window's listeners.
 */
#include "ui/themesearchwindow.h"

#include "editing/themesearch.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

// Only exactly one takes the singular: counted(1, "file", "files") gives "1 file", and counted(0,
// ...) gives "0 files".
QString counted(int count, const char *one, const char *many)
{
    return count == 1 ? QStringLiteral("1 %1").arg(QLatin1String(one))
                      : QStringLiteral("%1 %2").arg(count).arg(QLatin1String(many));
}

// With no hits the count is of files searched; otherwise it is of files with hits, as the model
// tallies them. For example 5 hits in 2 of 40 files reads "5 matches in 2 files." Unreadable and
// non-text counts are appended only when above zero.
QString summaryText(const ThemeSearchSummary &summary, int filesWithHits)
{
    QString text =
        summary.hits == 0
            ? QStringLiteral("No matches in %1.").arg(counted(summary.filesSearched, "file", "files"))
            : QStringLiteral("%1 in %2.")
                  .arg(counted(summary.hits, "match", "matches"), counted(filesWithHits, "file", "files"));
    if (summary.filesUnreadable > 0)
        text +=
            QStringLiteral(" %1 could not be read.").arg(counted(summary.filesUnreadable, "file", "files"));
    if (summary.filesNotText > 0)
        text +=
            QStringLiteral(" %1 not text, not searched.").arg(counted(summary.filesNotText, "file", "files"));
    return text;
}

} // namespace

ThemeSearchWindow::ThemeSearchWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("themeSearchWindow"));
    setWindowTitle(QStringLiteral("Find in Theme"));

    m_themeLabel = new QLabel(this);
    m_themeLabel->setObjectName(QStringLiteral("themeLabel"));
    m_themeLabel->setTextFormat(Qt::PlainText);
    auto *findLabel = new QLabel(QStringLiteral("Find"), this);
    m_searchField = new QLineEdit(this);
    m_searchField->setObjectName(QStringLiteral("searchField"));
    findLabel->setBuddy(m_searchField);
    m_findButton = new QPushButton(QStringLiteral("Find"), this);
    m_findButton->setObjectName(QStringLiteral("findButton"));
    m_findButton->setDefault(true);

    m_model = new ThemeSearchModel(this);
    m_hitList = new QTreeView(this);
    m_hitList->setObjectName(QStringLiteral("hitList"));
    m_hitList->setModel(m_model);
    m_hitList->setRootIsDecorated(false);
    // Every row is one line of text: the view need not measure a hundred thousand of them.
    m_hitList->setUniformRowHeights(true);
    m_hitList->setAllColumnsShowFocus(true);
    m_hitList->setTextElideMode(Qt::ElideMiddle);
    m_hitList->header()->setStretchLastSection(true);
    // Pixel widths for the file and line columns; the last column stretches over the rest.
    m_hitList->header()->resizeSection(ThemeSearchModel::FileColumn, 220);
    m_hitList->header()->resizeSection(ThemeSearchModel::LineColumn, 60);

    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("statusLabel"));
    m_statusLabel->setTextFormat(Qt::PlainText);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_themeLabel, 0, 0, 1, 3);
    layout->addWidget(findLabel, 1, 0);
    layout->addWidget(m_searchField, 1, 1);
    layout->addWidget(m_findButton, 1, 2);
    layout->addWidget(m_hitList, 2, 0, 1, 3);
    layout->addWidget(m_statusLabel, 3, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(2, 1);

    m_search = new ThemeSearch(this);
    connect(m_search, &ThemeSearch::found, m_model, &ThemeSearchModel::append);
    connect(m_search, &ThemeSearch::finished, this, &ThemeSearchWindow::searchEnded);
    connect(m_findButton, &QPushButton::clicked, this, &ThemeSearchWindow::startSearch);
    connect(m_searchField, &QLineEdit::returnPressed, this, &ThemeSearchWindow::startSearch);
    connect(m_searchField, &QLineEdit::textChanged, this, &ThemeSearchWindow::updateFindButton);
    connect(m_hitList, &QTreeView::activated, this, &ThemeSearchWindow::activateRow);

    resize(640, 420);
    updateFindButton();
}

ThemeSearchWindow::~ThemeSearchWindow()
{
    // The search must not deliver into a model that is going.
    m_search->disconnect(this);
    // The window's children, the model among them, are deleted after this body runs; cutting both
    // connections here keeps anything the search still emits from reaching them.
    m_search->disconnect(m_model);
}

// The list and the label are refreshed even for the same folder; only a different folder resets
// the search, results, status and button.
void ThemeSearchWindow::setTheme(ThemeList list, const QString &themeFolder)
{
    m_list = list;
    m_themeLabel->setText(QStringLiteral("Theme: %1").arg(QFileInfo(themeFolder).fileName()));
    if (themeFolder == m_themeFolder)
        return;
    m_themeFolder = themeFolder;
    m_search->cancel();
    m_model->clear();
    m_statusLabel->clear();
    updateFindButton();
}

void ThemeSearchWindow::startSearch()
{
    const QString text = m_searchField->text();
    // Return in the field reaches here even while the button is disabled, so the same two
    // conditions make this a no-op.
    if (text.isEmpty() || m_themeFolder.isEmpty())
        return;
    // Old rows go first, so neither a failed start nor a new search shows the previous results.
    m_model->clear();
    // The folder may have been moved or deleted since setTheme(); a running search is then
    // stopped, and searchFinished() still fires so listeners see an end.
    if (!QFileInfo(m_themeFolder).isDir()) {
        m_search->cancel();
        m_statusLabel->setText(QStringLiteral("The theme is no longer there."));
        Q_EMIT searchFinished();
        return;
    }
    m_statusLabel->setText(QStringLiteral("Searching…"));
    // Hits arrive through found() into the model, and the end arrives at searchEnded().
    m_search->start(m_themeFolder, text);
}

bool ThemeSearchWindow::isSearching() const
{
    return m_search->isRunning();
}

void ThemeSearchWindow::searchEnded(const ThemeSearchSummary &summary)
{
    // A cancelled search shows no counts; a complete one is summarised from its own counts plus
    // the model's tally of files with hits.
    if (summary.cancelled) {
        m_statusLabel->setText(QStringLiteral("Search stopped."));
    } else {
        m_statusLabel->setText(summaryText(summary, m_model->filesWithHits()));
    }
    Q_EMIT searchFinished();
}

void ThemeSearchWindow::closeEvent(QCloseEvent *event)
{
    m_search->cancel();
    QWidget::closeEvent(event);
}

void ThemeSearchWindow::activateRow(const QModelIndex &index)
{
    const ThemeSearchModel::Target target = m_model->targetAt(index.row());
    // A row whose target has an empty path sends nothing.
    if (!target.path.isEmpty())
        Q_EMIT targetActivated(m_list, target);
}

void ThemeSearchWindow::updateFindButton()
{
    // The same two conditions startSearch() requires: text in the field and a theme folder set.
    m_findButton->setEnabled(!m_searchField->text().isEmpty() && !m_themeFolder.isEmpty());
}
