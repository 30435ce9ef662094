// Listing big folders into the theme lists against a bare QTreeWidget given the same names and
// one fixed icon, both shown at the size of a theme list and painted once filled:
//  - the 20,000-file folder as top-level rows;
//  - a theme row with 2,000 children expanded, then collapsed.
// The lists get their row pictures from getIcon on the real Linux platform, made afresh for each
// round, so every round pays for looking the icons up.
#include "benchinputs.h"
#include "benchmain.h"

#include "app/geticon.h"
#include "platform/linuxplatform.h"
#include "ui/filelister.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPixmap>
#include <QTreeWidget>

#include <memory>

namespace {

const QSize listSize(337, 600);

void showList(QTreeWidget &list)
{
    list.resize(listSize);
    list.show();
    QCoreApplication::processEvents();
}

// Shown means painted as it now is: a view lays its rows out and sets its scroll bar when it next
// handles events, so those come first, then the whole list is painted.
void paint(QTreeWidget &list)
{
    QCoreApplication::processEvents();
    list.repaint();
}

void settle(QTreeWidget &list)
{
    paint(list);
    QCoreApplication::processEvents();
}

// A FileLister as the window sets one up, with the row pictures of getIcon.
struct Lister
{
    FileLister list;
    std::unique_ptr<LinuxPlatform> platform;
    RowIconCache rowIcons;
    int picturesMade = 0; // rows make theirs when first painted

    Lister()
    {
        list.setIconProvider([this](const QString &path, qreal devicePixelRatio) {
            ++picturesMade;
            return getIcon(path, *platform, rowIcons, devicePixelRatio);
        });
        renewPlatform();
        showList(list);
    }

    // A platform that has looked no icon up yet, and no picture made.
    void renewPlatform()
    {
        platform = std::make_unique<LinuxPlatform>([] {});
        rowIcons = RowIconCache();
    }
};

// The bare floor: a plain tree with the settings that keep a big one fast.
struct BareTree
{
    QTreeWidget tree;
    QIcon icon;

    BareTree()
    {
        tree.setHeaderLabel(QStringLiteral("Themes"));
        tree.setIconSize(QSize(32, 32));
        tree.setUniformRowHeights(true);
        QPixmap picture(32, 32);
        picture.fill(Qt::darkCyan);
        icon = QIcon(picture);
        showList(tree);
    }

    QList<QTreeWidgetItem *> itemsFor(const QString &folder) const
    {
        const QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QList<QTreeWidgetItem *> items;
        items.reserve(names.size());
        for (const QString &name : names) {
            auto *item = new QTreeWidgetItem({name});
            item->setIcon(0, icon);
            items.append(item);
        }
        return items;
    }
};

void BM_ListManyFiles_FileLister(benchmark::State &state)
{
    const QString folder = BenchInputs::manyFiles();
    Lister lister;
    for (auto _ : state) {
        state.PauseTiming();
        lister.list.clear();
        lister.renewPlatform();
        settle(lister.list);
        state.ResumeTiming();
        lister.list.listfiles(folder, -1);
        paint(lister.list);
    }
    state.counters["rows"] = lister.list.topLevelItemCount();
    state.counters["pictures"] = benchmark::Counter(lister.picturesMade, benchmark::Counter::kAvgIterations);
    if (lister.picturesMade == 0)
        state.SkipWithError("no row picture was made");
}

void BM_ListManyFiles_BareTree(benchmark::State &state)
{
    const QString folder = BenchInputs::manyFiles();
    BareTree bare;
    for (auto _ : state) {
        state.PauseTiming();
        bare.tree.clear();
        settle(bare.tree);
        state.ResumeTiming();
        bare.tree.addTopLevelItems(bare.itemsFor(folder));
        paint(bare.tree);
    }
    state.counters["rows"] = bare.tree.topLevelItemCount();
}

void BM_ExpandCollapseWideTheme_FileLister(benchmark::State &state)
{
    const QString theme = BenchInputs::wideTheme();
    Lister lister;
    lister.list.listfiles(QFileInfo(theme).path(), -1);
    QTreeWidgetItem *row = lister.list.topLevelItem(0);
    if (!row || !FileLister::isFolderRow(row)) {
        state.SkipWithError("the theme is not a folder row");
        return;
    }
    int children = 0;
    settle(lister.list);
    lister.picturesMade = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lister.renewPlatform();
        settle(lister.list);
        state.ResumeTiming();
        row->setExpanded(true);
        paint(lister.list);
        children = row->childCount();
        row->setExpanded(false);
        paint(lister.list);
    }
    state.counters["rows"] = children;
    state.counters["pictures"] = benchmark::Counter(lister.picturesMade, benchmark::Counter::kAvgIterations);
    if (children == 0 || lister.picturesMade == 0)
        state.SkipWithError("the row's children were not listed and shown");
}

void BM_ExpandCollapseWideTheme_BareTree(benchmark::State &state)
{
    const QString theme = BenchInputs::wideTheme();
    BareTree bare;
    auto *row = new QTreeWidgetItem({QFileInfo(theme).fileName()});
    row->setIcon(0, bare.icon);
    row->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    bare.tree.addTopLevelItem(row);
    int children = 0;
    for (auto _ : state) {
        state.PauseTiming();
        settle(bare.tree);
        state.ResumeTiming();
        row->addChildren(bare.itemsFor(theme));
        row->setExpanded(true);
        paint(bare.tree);
        children = row->childCount();
        row->setExpanded(false);
        qDeleteAll(row->takeChildren());
        paint(bare.tree);
    }
    state.counters["rows"] = children;
}

} // namespace

BENCHMARK(BM_ListManyFiles_FileLister)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ListManyFiles_BareTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_ExpandCollapseWideTheme_FileLister)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);
BENCHMARK(BM_ExpandCollapseWideTheme_BareTree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

int main(int argc, char **argv)
{
    return runWidgetBenchmarks(argc, argv);
}
