#include "mainwindowfixture.h"

#include "ui/preferencesdialog.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

// The pictures the program draws itself, on a screen at scale 2: each must come with a real
// pixel for every device pixel, or it is blown up and blurred.
class TestHiDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowPicturesAreSharp();
    void applicationPicturesAreSharp();
};

void TestHiDpi::initTestCase()
{
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHiDpi::rowPicturesAreSharp()
{
    MainWindowFixture h;
    Fixtures::makeTheme(h.userThemes(), QStringLiteral("Ocean.rwtheme"));
    MainWindow *w = h.open();
    QTreeWidgetItem *row =
        MainWindowFixture::rowFor(w->userList(), h.user(QStringLiteral("Ocean.rwtheme/Contents/styles.css")));
    QVERIFY(row);
    QCOMPARE(w->userList()->devicePixelRatioF(), 2.0);

    // What the view asks of the row's icon when it paints it.
    for (QTreeWidgetItem *item : {row, row->parent()}) {
        const QIcon icon = item->data(0, Qt::DecorationRole).value<QIcon>();
        const QPixmap painted = icon.pixmap(w->userList()->iconSize(), w->userList()->devicePixelRatioF());
        QCOMPARE(painted.devicePixelRatio(), 2.0);
        QCOMPARE(painted.size(), QSize(64, 64));
    }
}

void TestHiDpi::applicationPicturesAreSharp()
{
    MainWindowFixture h;
    h.editorApps.text = Fixtures::writeFile(h.root.path(), QStringLiteral("applications/gedit.desktop"),
                                            "[Desktop Entry]\nType=Application\n");
    QPointer<PreferencesDialog> window = PreferencesDialog::showOrRaise(h.context);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const QPixmap picture = window->iconLabel(EditorKind::Text)->pixmap();
    QCOMPARE(picture.devicePixelRatio(), 2.0);
    QCOMPARE(picture.size(), QSize(64, 64));
    delete window;
}

int main(int argc, char *argv[])
{
    // Every screen at twice the pixels, as a desktop set to scale 2 has them.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestHiDpi test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hidpi.moc"
