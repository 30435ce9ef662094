#include "app/toolbarenabling.h"
#include "app/toolbaritem.h"
#include "ui/maintoolbar.h"
#include "ui/resourcepicture.h"

#include <QAction>
#include <QDirIterator>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

class TestToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seventeenItemsInOrder();
    void picturesAtBothResolutions();
    void everyResourcePictureReadsInTheFormatItsNameSays();
    void stateAfterStartUp();
    void dispatchIgnoresCase_data();
    void dispatchIgnoresCase();
    void clickRunsTheItemsCommandOnlyWhenEnabled();
    void themesToggleFlipsBeforeItsCommand();
    void switchesLeaveOtherItemsAlone();
    void resourcesHasNoHelpTag();
};

void TestToolbar::seventeenItemsInOrder()
{
    MainToolBar toolbar;
    QCOMPARE(toolbar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    struct Expected
    {
        const char *name;
        const char *kind; // push, toggle, space, flexible
        const char *caption;
        const char *helpTag;
    };
    const Expected expected[] = {
        {"ToolItem1", "push", "Duplicate", "Duplicate selected item"},
        {"ToolItem15", "space", "Untitled", ""},
        {"ToolItem2", "push", "Reveal", "Reveal in the finder"},
        {"ToolItem3", "push", "Rename", "Rename selected item"},
        {"ToolItem17", "push", "Save As", "Save a copy of selected item"},
        {"ToolItem4", "push", "Delete", "Delete the item"},
        {"ToolItem5", "space", "Untitled", ""},
        {"ToolItem6", "push", "Edit Text", "Edit a text file"},
        {"ToolItem7", "push", "Edit Image", "Edit an image file"},
        {"ToolItem8", "push", "Replace", "Replace an image file"},
        {"ToolItem9", "space", "Untitled", ""},
        {"ToolItem11", "toggle", "Themes", "Open a folder of themes"},
        {"ToolItem13", "space", "Untitled", ""},
        {"ToolItem18", "push", "Resources", ""},
        {"ToolItem12", "push", "Color", "Open color picker"},
        {"ToolItem14", "flexible", "Untitled", ""},
        {"ToolItem10", "push", "Open RW", "Launch RapidWeaver"},
    };
    const QList<QAction *> actions = toolbar.actions();
    QCOMPARE(actions.size(), 17);
    for (int i = 0; i < 17; ++i) {
        const Expected &e = expected[i];
        QAction *action = actions.at(i);
        QCOMPARE(action->objectName(), QLatin1String(e.name));
        QCOMPARE(action->text(), QLatin1String(e.caption));
        QCOMPARE(toolbar.item(QString::fromLatin1(e.name).toUpper()), action);
        QWidget *widget = toolbar.widgetForAction(action);
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QLatin1String(e.name));
        const QByteArray kind(e.kind);
        if (kind == "push" || kind == "toggle") {
            auto *button = qobject_cast<QToolButton *>(widget);
            QVERIFY2(button, e.name);
            QCOMPARE(action->isCheckable(), kind == "toggle");
            QCOMPARE(button->accessibleName(), QLatin1String(e.caption));
            if (*e.helpTag)
                QCOMPARE(action->toolTip(), QLatin1String(e.helpTag));
        } else {
            QVERIFY2(!qobject_cast<QToolButton *>(widget), e.name);
            QCOMPARE(widget->sizePolicy().horizontalPolicy(),
                     kind == "flexible" ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        }
    }
}

void TestToolbar::picturesAtBothResolutions()
{
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (!item.isButton())
            continue;
        const QString stem = item.icon.chopped(4);
        const QImage normal(QStringLiteral(":/toolbar/") + item.icon);
        const QImage doubled(QStringLiteral(":/toolbar/") + stem + QStringLiteral("@2x.png"));
        QCOMPARE(normal.size(), QSize(32, 32));
        QCOMPARE(doubled.size(), QSize(64, 64));
        // Drawn, not blank: some pixels are opaque and some transparent.
        QVERIFY2(normal.pixelColor(16, 16).alpha() > 0 || normal.pixelColor(16, 24).alpha() > 0,
                 qPrintable(item.icon));
        QCOMPARE(normal.pixelColor(0, 0).alpha(), 0);
    }
    MainToolBar toolbar;
    QVERIFY(!toolbar.item(QStringLiteral("ToolItem10"))->icon().pixmap(32, 32).isNull());
}

void TestToolbar::everyResourcePictureReadsInTheFormatItsNameSays()
{
    const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("tif"),
                                  QStringLiteral("tiff")};
    int pictures = 0;
    for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        if (path.startsWith(QStringLiteral(":/qt-project.org")) ||
            !suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
            continue;
        ++pictures;
        QVERIFY2(!readResourcePicture(path).isNull(), qPrintable(path));
    }
    QVERIFY(pictures > 40);
    // A size that is missing is left out, not added as an empty picture.
    const QIcon icon =
        resourceIcon({QStringLiteral(":/links/mailPicSm.png"), QStringLiteral(":/nothing.png")});
    QCOMPARE(icon.availableSizes().size(), 1);
}

void TestToolbar::stateAfterStartUp()
{
    MainToolBar toolbar;
    const QStringList on = {QStringLiteral("ToolItem17"), QStringLiteral("ToolItem11"),
                            QStringLiteral("ToolItem18"), QStringLiteral("ToolItem12"),
                            QStringLiteral("ToolItem10")};
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (!item.isButton())
            continue;
        QCOMPARE(toolbar.item(item.name)->isEnabled(), on.contains(item.name));
        QCOMPARE(ToolbarEnabling::atCreation().value(item.name), std::optional<bool>(on.contains(item.name)));
    }
    QVERIFY(!toolbar.item(QStringLiteral("ToolItem11"))->isChecked());
}

void TestToolbar::dispatchIgnoresCase_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("dispatched");
    QTest::addColumn<bool>("runs");

    QTest::newRow("same case") << "ToolItem1"
                               << "ToolItem1" << true;
    QTest::newRow("lower case") << "ToolItem1"
                                << "toolitem1" << true;
    QTest::newRow("registered in capitals") << "TOOLITEM12"
                                            << "ToolItem12" << true;
    QTest::newRow("prefix of another name") << "ToolItem1"
                                            << "ToolItem17" << false;
    QTest::newRow("unknown name") << "ToolItem1"
                                  << "ToolItem99" << false;
    QTest::newRow("empty name") << "ToolItem1"
                                << "" << false;
}

void TestToolbar::dispatchIgnoresCase()
{
    QFETCH(QString, registered);
    QFETCH(QString, dispatched);
    QFETCH(bool, runs);

    MainToolBar toolbar;
    int runCount = 0;
    toolbar.setCommand(registered, [&] { ++runCount; });
    QCOMPARE(toolbar.dispatch(dispatched), runs);
    QCOMPARE(runCount, runs ? 1 : 0);
}

void TestToolbar::clickRunsTheItemsCommandOnlyWhenEnabled()
{
    QMainWindow window;
    auto *toolbar = new MainToolBar(&window);
    window.addToolBar(toolbar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList ran;
    for (const char *name : {"ToolItem1", "ToolItem17", "ToolItem10"})
        toolbar->setCommand(QLatin1String(name), [&ran, name] { ran << QLatin1String(name); });
    QSignalSpy clicked(toolbar, &MainToolBar::itemClicked);

    auto button = [&](const char *name) {
        return qobject_cast<QToolButton *>(toolbar->widgetForAction(toolbar->item(QLatin1String(name))));
    };
    QTest::mouseClick(button("ToolItem1"), Qt::LeftButton); // disabled at creation
    QTest::mouseClick(button("ToolItem17"), Qt::LeftButton);
    toolbar->apply(ToolSwitches().set(QStringLiteral("ToolItem1"), true));
    QTest::mouseClick(button("ToolItem1"), Qt::LeftButton);
    QCOMPARE(ran, QStringList({QStringLiteral("ToolItem17"), QStringLiteral("ToolItem1")}));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("ToolItem1"));
}

void TestToolbar::themesToggleFlipsBeforeItsCommand()
{
    MainToolBar toolbar;
    QAction *themes = toolbar.item(QStringLiteral("ToolItem11"));
    QList<bool> pushedWhenRun;
    bool cancel = true;
    toolbar.setCommand(QStringLiteral("ToolItem11"), [&] {
        pushedWhenRun << themes->isChecked();
        // A cancelled folder chooser sets the toggle back.
        if (cancel)
            themes->setChecked(false);
    });
    themes->trigger();
    QCOMPARE(pushedWhenRun, QList<bool>({true}));
    QVERIFY(!themes->isChecked());

    cancel = false;
    themes->trigger(); // a folder was opened: stays pushed
    QVERIFY(themes->isChecked());
    themes->trigger(); // closing it
    QCOMPARE(pushedWhenRun, QList<bool>({true, true, false}));
}

void TestToolbar::switchesLeaveOtherItemsAlone()
{
    MainToolBar toolbar;
    toolbar.apply(ToolbarEnabling::doImageButtons());
    QVERIFY(toolbar.item(QStringLiteral("ToolItem7"))->isEnabled());
    QVERIFY(toolbar.item(QStringLiteral("ToolItem8"))->isEnabled());
    QVERIFY(toolbar.item(QStringLiteral("ToolItem17"))->isEnabled());
    QVERIFY(!toolbar.item(QStringLiteral("ToolItem2"))->isEnabled());

    toolbar.apply(
        ToolSwitches().set(QStringLiteral("toolitem6"), true).set(QStringLiteral("TOOLITEM7"), false));
    QVERIFY(toolbar.item(QStringLiteral("ToolItem6"))->isEnabled());
    QVERIFY(!toolbar.item(QStringLiteral("ToolItem7"))->isEnabled());
    QVERIFY(toolbar.item(QStringLiteral("ToolItem8"))->isEnabled());
}

void TestToolbar::resourcesHasNoHelpTag()
{
    QMainWindow window;
    auto *toolbar = new MainToolBar(&window);
    window.addToolBar(toolbar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto askForTip = [&](const char *name) {
        QWidget *button = toolbar->widgetForAction(toolbar->item(QLatin1String(name)));
        const QPoint centre = button->rect().center();
        QHelpEvent event(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        QCoreApplication::sendEvent(button, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Without its own tip Qt would show the caption "Resources".
    QCOMPARE(askForTip("ToolItem18"), QString());
    QCOMPARE(askForTip("ToolItem12"), QStringLiteral("Open color picker"));
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
