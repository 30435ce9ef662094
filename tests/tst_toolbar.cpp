/*
 * Checks the main toolbar against its expected layout, pictures and behaviour. Each test builds a
 * MainToolBar and finds items by name through item(), widgetForAction() and ToolbarItem::all().
 * Some tests place the toolbar in a shown QMainWindow so that real mouse clicks and tooltip events
 * reach its buttons. Picture tests read resource files directly and compare them with what
 * MainToolBar::picture and resourceIcon give at set sizes and states. Behaviour tests register
 * commands with setCommand, run them through dispatch, clicks or trigger, and switch items on and
 * off with apply, using ToolSwitches or the ToolbarEnabling presets.
 */
#include "browser/toolbarenabling.h"
#include "browser/toolbaritem.h"
#include "ui/maintoolbar.h"
#include "ui/resourcepicture.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QMainWindow>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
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
    void resourceIconTakesThePictureOfTheSizeShown_data();
    void resourceIconTakesThePictureOfTheSizeShown();
    void resourceIconDimsItsDisabledPicture();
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

    // One row per toolbar action, in toolbar order; kind decides which checks the row gets, and an
    // empty helpTag means the tooltip is not checked here.
    struct Expected
    {
        const char *name;
        const char *kind; // push, toggle, space, flexible
        const char *caption;
        const char *helpTag;
    };
    // Rows are matched to actions() by position, so a new item needs its row at the same place and
    // the count 17 raised in both checks below.
    const Expected expected[] = {
        {"duplicate", "push", "Duplicate", "Duplicate selected item"},
        {"space1", "space", "Untitled", ""},
        {"reveal", "push", "Reveal", "Reveal in the finder"},
        {"rename", "push", "Rename", "Rename selected item"},
        {"saveAs", "push", "Save As", "Save a copy of selected item"},
        {"delete", "push", "Delete", "Delete the item"},
        {"space2", "space", "Untitled", ""},
        {"editText", "push", "Edit Text", "Edit a text file"},
        {"editPicture", "push", "Edit Image", "Edit an image file"},
        {"replacePicture", "push", "Replace", "Replace an image file"},
        {"space3", "space", "Untitled", ""},
        {"themes", "toggle", "Themes", "Open a folder of themes"},
        {"space4", "space", "Untitled", ""},
        {"resources", "push", "Resources", ""},
        {"color", "push", "Color", "Open color picker"},
        {"flexibleSpace", "flexible", "Untitled", ""},
        {"openRapidWeaver", "push", "Open RW", "Launch RapidWeaver"},
    };
    const QList<QAction *> actions = toolbar.actions();
    QCOMPARE(actions.size(), 17);
    for (int i = 0; i < 17; ++i) {
        const Expected &e = expected[i];
        QAction *action = actions.at(i);
        QCOMPARE(action->objectName(), QLatin1String(e.name));
        QCOMPARE(action->text(), QLatin1String(e.caption));
        // The upper-cased name must find the same action, so item() matches names without regard
        // to case: "SAVEAS" finds "saveAs".
        QCOMPARE(toolbar.item(QString::fromLatin1(e.name).toUpper()), action);
        // Every action, spaces included, must have its own widget carrying the action's object
        // name.
        QWidget *widget = toolbar.widgetForAction(action);
        QVERIFY(widget);
        QCOMPARE(widget->objectName(), QLatin1String(e.name));
        const QByteArray kind(e.kind);
        if (kind == "push" || kind == "toggle") {
            auto *button = qobject_cast<QToolButton *>(widget);
            QVERIFY2(button, e.name);
            QCOMPARE(action->isCheckable(), kind == "toggle");
            QCOMPARE(button->accessibleName(), QLatin1String(e.caption));
            // Rows with an empty helpTag skip this; the missing tip of "resources" is tested by
            // resourcesHasNoHelpTag.
            if (*e.helpTag)
                QCOMPARE(action->toolTip(), QLatin1String(e.helpTag));
        } else {
            // Spaces are plain widgets, not buttons; fixed spaces keep a Fixed horizontal policy,
            // and only the flexible one is Expanding so it takes up the free width.
            QVERIFY2(!qobject_cast<QToolButton *>(widget), e.name);
            QCOMPARE(widget->sizePolicy().horizontalPolicy(),
                     kind == "flexible" ? QSizePolicy::Expanding : QSizePolicy::Fixed);
        }
    }
}

void TestToolbar::picturesAtBothResolutions()
{
    for (const ToolbarItem &item : ToolbarItem::all()) {
        // Only buttons carry pictures; spaces are skipped.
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
        // The top-left corner must be fully transparent, the transparent half of the
        // drawn-not-blank check.
        QCOMPARE(normal.pixelColor(0, 0).alpha(), 0);
    }
    MainToolBar toolbar;
    // The picture must also load through a built toolbar, here for the last button.
    QVERIFY(!toolbar.item(QStringLiteral("openRapidWeaver"))->icon().pixmap(32, 32).isNull());
}

void TestToolbar::everyResourcePictureReadsInTheFormatItsNameSays()
{
    // Suffixes are compared without regard to case below, so a ".PNG" file counts too.
    const QStringList suffixes = {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("tif"),
                                  QStringLiteral("tiff")};
    int pictures = 0;
    for (QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories); it.hasNext();) {
        const QString path = it.next();
        // Qt's own resources under ":/qt-project.org" are left out; only the program's pictures
        // are read.
        if (path.startsWith(QStringLiteral(":/qt-project.org")) ||
            !suffixes.contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
            continue;
        ++pictures;
        QVERIFY2(!readResourcePicture(path).isNull(), qPrintable(path));
    }
    // Guards against the iterator finding nothing, which would let the loop above pass without
    // checking any picture.
    QVERIFY(pictures > 40);
    // A size that is missing is left out, not added as an empty picture.
    const QIcon icon =
        resourceIcon({QStringLiteral(":/links/mailPicSm.png"), QStringLiteral(":/nothing.png")});
    QCOMPARE(icon.availableSizes().size(), 1);
}

void TestToolbar::resourceIconTakesThePictureOfTheSizeShown_data()
{
    // side is the logical size asked for and ratio the device pixel ratio; together they choose
    // which file the icon draws from.
    QTest::addColumn<int>("side");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("source"); // the file the picture is made from
    QTest::addColumn<int>("pixels");     // the side of the picture in real pixels

    const QString normal = QStringLiteral(":/toolbar/renamesv.png");
    const QString doubled = QStringLiteral(":/toolbar/renamesv@2x.png");
    QTest::newRow("toolbar size") << 32 << 1.0 << normal << 32;
    QTest::newRow("toolbar size, doubled screen") << 32 << 2.0 << doubled << 64;
    QTest::newRow("smaller than both") << 16 << 1.0 << normal << 16;
    // Worked case: 48 is above 32, so the 64-pixel file is taken and scaled down to 48; in the
    // next row 128 keeps the 64-pixel file unscaled.
    QTest::newRow("between the two") << 48 << 1.0 << doubled << 48;
    QTest::newRow("larger than both, never enlarged") << 128 << 1.0 << doubled << 64;
}

void TestToolbar::resourceIconTakesThePictureOfTheSizeShown()
{
    QFETCH(int, side);
    QFETCH(qreal, ratio);
    QFETCH(QString, source);
    QFETCH(int, pixels);
    const QIcon icon = MainToolBar::picture(QStringLiteral("renamesv.png"));
    // Exactly the two file sizes must be registered, in this order.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(32, 32), QSize(64, 64)}));

    const QImage shown = icon.pixmap(QSize(side, side), ratio).toImage();
    QCOMPARE(shown.size(), QSize(pixels, pixels));
    // actualSize of side times ratio must agree with the drawn size, e.g. 32 × 2.0 asks for 64 and
    // gets 64.
    QCOMPARE(icon.actualSize(QSize(side, side) * ratio), QSize(pixels, pixels));
    // The expected pixels come from the source file, smooth-scaled only when its width differs:
    // the 16-pixel row scales the 32 file, the 48 row scales the 64 file.
    QPixmap expected = QPixmap::fromImage(readResourcePicture(source));
    if (expected.width() != pixels)
        expected = expected.scaled(pixels, pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Both sides are converted to ARGB32 so a difference in storage format cannot fail the pixel
    // comparison.
    QImage expectedPixels = expected.toImage().convertToFormat(QImage::Format_ARGB32);
    expectedPixels.setDevicePixelRatio(shown.devicePixelRatio()); // the pixels are compared, not the ratio
    QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32), expectedPixels);
}

void TestToolbar::resourceIconDimsItsDisabledPicture()
{
    const QIcon icon = MainToolBar::picture(QStringLiteral("renamesv.png"));
    // Both pictures are taken at 32 pixels, the normal toolbar size, in Normal and Disabled mode.
    const QImage normal = icon.pixmap(32, QIcon::Normal).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage disabled = icon.pixmap(32, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(disabled.size(), normal.size());
    QVERIFY(disabled != normal);
    // The same picture, made grey by the style.
    QStyleOption option;
    // The option carries the application palette so the style greys the picture with the same
    // colours the icon's disabled mode uses.
    option.palette = QApplication::palette();
    const QImage generated =
        QApplication::style()
            ->generatedIconPixmap(QIcon::Disabled,
                                  QPixmap::fromImage(readResourcePicture(":/toolbar/renamesv.png")), &option)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    // Exact pixel equality: the icon's disabled picture must be the style's own greyed version of
    // the 32-pixel file.
    QCOMPARE(disabled, generated);
}

void TestToolbar::stateAfterStartUp()
{
    MainToolBar toolbar;
    // Buttons enabled at creation; every other button must start disabled.
    const QStringList on = {QStringLiteral("saveAs"), QStringLiteral("themes"), QStringLiteral("resources"),
                            QStringLiteral("color"), QStringLiteral("openRapidWeaver")};
    for (const ToolbarItem &item : ToolbarItem::all()) {
        if (!item.isButton())
            continue;
        // The live toolbar and the ToolbarEnabling::atCreation table must agree for every button.
        QCOMPARE(toolbar.item(item.name)->isEnabled(), on.contains(item.name));
        // atCreation gives an optional per name, so a button missing from the table yields an
        // empty optional and fails this check.
        QCOMPARE(ToolbarEnabling::atCreation().value(item.name), std::optional<bool>(on.contains(item.name)));
    }
    // The themes toggle starts unpushed.
    QVERIFY(!toolbar.item(QStringLiteral("themes"))->isChecked());
}

void TestToolbar::dispatchIgnoresCase_data()
{
    // registered goes to setCommand, dispatched to dispatch; runs is both the expected return of
    // dispatch and whether the command ran.
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QString>("dispatched");
    QTest::addColumn<bool>("runs");

    QTest::newRow("same case") << "editText"
                               << "editText" << true;
    QTest::newRow("lower case") << "editText"
                                << "edittext" << true;
    QTest::newRow("registered in capitals") << "COLOR"
                                            << "color" << true;
    // Names are matched whole: a registered prefix never matches a longer dispatched name.
    QTest::newRow("start of another name") << "edit"
                                           << "editText" << false;
    QTest::newRow("unknown name") << "editText"
                                  << "editTable" << false;
    QTest::newRow("empty name") << "editText"
                                << "" << false;
}

void TestToolbar::dispatchIgnoresCase()
{
    QFETCH(QString, registered);
    QFETCH(QString, dispatched);
    QFETCH(bool, runs);

    MainToolBar toolbar;
    int runCount = 0;
    // The command only counts its runs, so the count shows how many times dispatch called it.
    toolbar.setCommand(registered, [&] { ++runCount; });
    QCOMPARE(toolbar.dispatch(dispatched), runs);
    // A command runs at most once per dispatch, and not at all when dispatch returns false.
    QCOMPARE(runCount, runs ? 1 : 0);
}

void TestToolbar::clickRunsTheItemsCommandOnlyWhenEnabled()
{
    // A shown, exposed window is needed so QTest mouse clicks reach real buttons.
    QMainWindow window;
    auto *toolbar = new MainToolBar(&window);
    window.addToolBar(toolbar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList ran;
    // name points at a string literal, so capturing it by value keeps it valid; ran is captured by
    // reference to collect the runs.
    for (const char *name : {"duplicate", "saveAs", "openRapidWeaver"})
        toolbar->setCommand(QLatin1String(name), [&ran, name] { ran << QLatin1String(name); });
    // Records each itemClicked signal; its first argument is the item's name.
    QSignalSpy clicked(toolbar, &MainToolBar::itemClicked);

    auto button = [&](const char *name) {
        return qobject_cast<QToolButton *>(toolbar->widgetForAction(toolbar->item(QLatin1String(name))));
    };
    QTest::mouseClick(button("duplicate"), Qt::LeftButton); // disabled at creation
    QTest::mouseClick(button("saveAs"), Qt::LeftButton);
    // Only "duplicate" is switched on; the second click on it must now run its command.
    toolbar->apply(ToolSwitches().set(QStringLiteral("duplicate"), true));
    QTest::mouseClick(button("duplicate"), Qt::LeftButton);
    // The click on the disabled button ran nothing, and the spy saw two signals, so itemClicked is
    // emitted only for enabled items.
    QCOMPARE(ran, QStringList({QStringLiteral("saveAs"), QStringLiteral("duplicate")}));
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.at(1).at(0).toString(), QStringLiteral("duplicate"));
}

void TestToolbar::themesToggleFlipsBeforeItsCommand()
{
    MainToolBar toolbar;
    QAction *themes = toolbar.item(QStringLiteral("themes"));
    QList<bool> pushedWhenRun;
    bool cancel = true;
    toolbar.setCommand(QStringLiteral("themes"), [&] {
        pushedWhenRun << themes->isChecked();
        // A cancelled folder chooser sets the toggle back.
        if (cancel)
            themes->setChecked(false);
    });
    // trigger flips the check state before the command runs, so the command sees true.
    themes->trigger();
    QCOMPARE(pushedWhenRun, QList<bool>({true}));
    // The command's setChecked(false) stays in place after trigger returns.
    QVERIFY(!themes->isChecked());

    cancel = false;
    themes->trigger(); // a folder was opened: stays pushed
    QVERIFY(themes->isChecked());
    themes->trigger(); // closing it
    // Third run: the toggle was pushed, so trigger unpushed it and the command saw false.
    QCOMPARE(pushedWhenRun, QList<bool>({true, true, false}));
}

void TestToolbar::switchesLeaveOtherItemsAlone()
{
    MainToolBar toolbar;
    // The forPicture preset turns on the picture items and saveAs while leaving reveal off.
    toolbar.apply(ToolbarEnabling::forPicture());
    QVERIFY(toolbar.item(QStringLiteral("editPicture"))->isEnabled());
    QVERIFY(toolbar.item(QStringLiteral("replacePicture"))->isEnabled());
    QVERIFY(toolbar.item(QStringLiteral("saveAs"))->isEnabled());
    QVERIFY(!toolbar.item(QStringLiteral("reveal"))->isEnabled());

    // Names in odd case still find their items; items not named, such as replacePicture, keep
    // their state.
    toolbar.apply(
        ToolSwitches().set(QStringLiteral("edittext"), true).set(QStringLiteral("EDITPICTURE"), false));
    QVERIFY(toolbar.item(QStringLiteral("editText"))->isEnabled());
    QVERIFY(!toolbar.item(QStringLiteral("editPicture"))->isEnabled());
    QVERIFY(toolbar.item(QStringLiteral("replacePicture"))->isEnabled());
}

void TestToolbar::resourcesHasNoHelpTag()
{
    // A shown window is needed so the ToolTip event is handled by a visible button.
    QMainWindow window;
    auto *toolbar = new MainToolBar(&window);
    window.addToolBar(toolbar);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Sends a ToolTip help event at the button's centre and returns the tip then on screen, or an
    // empty string when no tip is visible.
    auto askForTip = [&](const char *name) {
        QWidget *button = toolbar->widgetForAction(toolbar->item(QLatin1String(name)));
        const QPoint centre = button->rect().center();
        QHelpEvent event(QEvent::ToolTip, centre, button->mapToGlobal(centre));
        QCoreApplication::sendEvent(button, &event);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // Without its own tip Qt would show the caption "Resources".
    QCOMPARE(askForTip("resources"), QString());
    // The color button does show its tip, so an empty result above comes from the item and not
    // from the helper.
    QCOMPARE(askForTip("color"), QStringLiteral("Open color picker"));
}

QTEST_MAIN(TestToolbar)
#include "tst_toolbar.moc"
