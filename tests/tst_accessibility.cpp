/*
 * Checks that the application's windows can be used with a screen reader and from the keyboard.
 * Each test row gets a fresh TestContext from init, which cleanup destroys. The data function
 * supplies one factory per window, each building that window from the context. The main test shows
 * the window and waits until it is exposed, then fails with every unnamed control listed as
 * "objectName (ClassName)". A second test walks the main window's toolbar and requires every
 * visible command button to accept Tab focus.
 */
#include "testcontext.h"
#include "ui/aboutwindow.h"
#include "ui/maintoolbar.h"
#include "ui/mainwindow.h"
#include "ui/newversiondialog.h"
#include "ui/preferencesdialog.h"
#include "ui/renamedialog.h"
#include "ui/resourcelinkswindow.h"
#include "ui/splashwindow.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

// Every control a person can use must be announced by a screen reader: walk each window and
// name the visible controls whose accessible name is empty.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void toolbarButtonsTakeTheKeyboardFocus();

private:
    std::unique_ptr<TestContext> m_test;
};

// A widget counts as a control if it is a button, line edit, item view or scroll area, takes focus
// in any way, or accepts drops. A plain label with Qt::NoFocus that accepts no drops is not
// checked.
static bool isControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget) ||
           qobject_cast<const QAbstractItemView *>(widget) ||
           qobject_cast<const QAbstractScrollArea *>(widget) || widget->focusPolicy() != Qt::NoFocus ||
           widget->acceptDrops();
}

static QStringList unnamedControls(QWidget *window)
{
    QStringList unnamed;
    const QList<QWidget *> widgets = window->findChildren<QWidget *>();
    for (QWidget *widget : widgets) {
        // Viewports and scroll bars belong to the view that holds them, which is named itself.
        if (!widget->isVisible() || !isControl(widget) || widget->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (qobject_cast<QAbstractScrollArea *>(widget->parentWidget())
            && widget == static_cast<QAbstractScrollArea *>(widget->parentWidget())->viewport())
            continue;
        // A widget with no accessible interface is reported the same way as one whose name is
        // empty or only whitespace.
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(QStringLiteral("%1 (%2)").arg(widget->objectName(), widget->metaObject()->className()));
    }
    return unnamed;
}

void TestAccessibility::init()
{
    m_test = std::make_unique<TestContext>();
    // The preference is set to a path inside the context's temporary root before any window is
    // built from the context.
    m_test->prefs.setText(PrefKeys::rapidWeaverLocation, m_test->root.filePath("RapidWeaver.app"));
}

void TestAccessibility::cleanup()
{
    m_test.reset();
}

using WindowFactory = std::function<QWidget *(AppContext &)>;
// QTest::addColumn and QFETCH can carry only registered metatypes, so the std::function type must
// be declared here.
Q_DECLARE_METATYPE(WindowFactory)

void TestAccessibility::everyControlHasAName_data()
{
    QTest::addColumn<WindowFactory>("make");
    QTest::newRow("main window") << WindowFactory(
        [](AppContext &c) -> QWidget * { return new MainWindow(c); });
    QTest::newRow("splash") << WindowFactory([](AppContext &c) -> QWidget * { return new SplashWindow(c); });
    QTest::newRow("about") << WindowFactory(
        [](AppContext &) -> QWidget * { return AboutWindow::showOrRaise(); });
    QTest::newRow("preferences") << WindowFactory(
        [](AppContext &c) -> QWidget * { return PreferencesDialog::showOrRaise(c); });
    QTest::newRow("resource links") << WindowFactory(
        [](AppContext &c) -> QWidget * { return ResourceLinksWindow::showOrRaise(c); });
    QTest::newRow("new version") << WindowFactory(
        [](AppContext &c) -> QWidget * { return new NewVersionDialog(c, QStringLiteral("Lumbrook")); });
    QTest::newRow("rename") << WindowFactory([](AppContext &c) -> QWidget * {
        return new RenameDialog(*c.prompts, QStringLiteral("/tmp/Ocean.rwtheme"), QStringLiteral("Ocean"),
                                nullptr);
    });
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(WindowFactory, make);
    // The unique_ptr deletes the window when the row ends, which is before cleanup resets the
    // context the window was built from.
    std::unique_ptr<QWidget> window(make(m_test->context));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QStringList unnamed = unnamedControls(window.get());
    if (!unnamed.isEmpty())
        QFAIL(qPrintable(QStringLiteral("controls without an accessible name: ") + unnamed.join(QLatin1String(", "))));
}

void TestAccessibility::toolbarButtonsTakeTheKeyboardFocus()
{
    MainWindow window(m_test->context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QList<QToolButton *> buttons = window.toolBar()->findChildren<QToolButton *>();
    int commands = 0;
    for (const QToolButton *button : buttons) {
        if (!button->isVisible() || !button->defaultAction())
            continue;
        ++commands;
        // The TabFocus bit is part of Qt::TabFocus, StrongFocus and WheelFocus, so a button set to
        // Qt::ClickFocus alone fails here.
        QVERIFY2(button->focusPolicy() & Qt::TabFocus, qPrintable(button->objectName()));
    }
    // The fixed count makes the test fail if buttons are hidden or lose their actions, instead of
    // passing because it checked nothing.
    QCOMPARE(commands, 12);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
