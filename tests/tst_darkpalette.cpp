#include "app/resourcelinks.h"
#include "ui/aboutwindow.h"
#include "ui/resourcelinklist.h"
#include "ui/progresswheel.h"
#include "ui/resourcelinkswindow.h"
#include "ui/splashwindow.h"
#include "mainwindowfixture.h"

#include <QApplication>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include <cmath>
#include <memory>

// Whether what the windows draw can be read under the desktop's colour scheme, light or dark:
// measured on the pixels the windows really paint, as a user sees them.
namespace {

// A dark scheme as desktops ship them: light text on dark grounds, a saturated highlight.
QPalette darkPalette()
{
    QPalette dark;
    const QColor window(0x31, 0x36, 0x3B);
    const QColor base(0x23, 0x26, 0x29);
    const QColor text(0xEF, 0xF0, 0xF1);
    const QColor dimmed(0x7F, 0x8C, 0x8D);
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, dimmed);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::BrightText, Qt::white);
    dark.setColor(QPalette::Light, window.lighter(150));
    dark.setColor(QPalette::Midlight, window.lighter(125));
    dark.setColor(QPalette::Mid, window.darker(120));
    dark.setColor(QPalette::Dark, window.darker(150));
    dark.setColor(QPalette::Shadow, Qt::black);
    dark.setColor(QPalette::Highlight, QColor(0x2D, 0x5F, 0x9A));
    dark.setColor(QPalette::HighlightedText, QColor(0xFC, 0xFC, 0xFC));
    dark.setColor(QPalette::Link, QColor(0x1D, 0x99, 0xF3));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, dimmed);
    return dark;
}

double luminance(const QColor &colour)
{
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The contrast ratio of two colours as the web's accessibility guidelines define it, 1 to 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// A widget's picture with its areas given in the widget's own coordinates, whatever the scale.
struct Shot
{
    QImage image;

    explicit Shot(QWidget *widget)
        : image(widget->grab().toImage())
    {}

    QRect toPixels(const QRect &area) const
    {
        const qreal ratio = image.devicePixelRatio();
        return QRectF(QPointF(area.topLeft()) * ratio, QSizeF(area.size()) * ratio).toRect() & image.rect();
    }

    QColor at(const QPoint &point) const
    {
        return image.pixelColor(toPixels(QRect(point, QSize(1, 1))).topLeft());
    }

    // The colour most pixels of `area` have: the ground things are drawn on.
    QColor commonest(const QRect &area) const
    {
        const QRect pixels = toPixels(area);
        QHash<QRgb, int> counts;
        QRgb most = image.pixel(pixels.topLeft());
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (++counts[pixel] > counts.value(most))
                    most = pixel;
            }
        }
        return QColor::fromRgb(most);
    }

    // The strongest contrast of any pixel in `area` against `ground`: the ink of what is drawn there.
    double inkContrast(const QRect &area, const QColor &ground) const
    {
        const QRect pixels = toPixels(area);
        double strongest = 1.0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                strongest = qMax(strongest, contrast(image.pixelColor(x, y), ground));
        }
        return strongest;
    }
};

// With LUMBROOK_SHOTS naming a folder, the windows measured here are kept there as pictures for a
// person to look at.
void keepForALook(QWidget *window, const char *name)
{
    const QString folder = qEnvironmentVariable("LUMBROOK_SHOTS");
    if (folder.isEmpty())
        return;
    const QString tag =
        QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    window->grab().save(QStringLiteral("%1/%2-%3.png").arg(folder, QLatin1String(name), tag));
}

// What the guidelines ask of text and of other things a user must see.
constexpr double readableText = 4.5;
constexpr double visibleGraphic = 3.0;

// A selected row can read no better than the scheme's own highlight and its text, which some
// shipped schemes keep below the guideline; the strokes of small type lose a little on top.
double readableSelection(const QPalette &palette)
{
    const double pair = contrast(palette.color(QPalette::Active, QPalette::Highlight),
                                 palette.color(QPalette::Active, QPalette::HighlightedText));
    return qMin(readableText, 0.85 * pair);
}

} // namespace

class TestDarkPalette : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void themeListRowsAndSizeLabel_data();
    void themeListRowsAndSizeLabel();
    void resourceLinks_data();
    void resourceLinks();
    void splashSpinnerAndAbout_data();
    void splashSpinnerAndAbout();

private:
    void addPalettes();
    QPalette m_desktop;
};

void TestDarkPalette::init()
{
    m_desktop = QApplication::palette();
}

void TestDarkPalette::cleanup()
{
    QApplication::setPalette(m_desktop);
}

void TestDarkPalette::addPalettes()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light scheme") << QApplication::style()->standardPalette();
    QTest::newRow("dark scheme") << darkPalette();
}

void TestDarkPalette::themeListRowsAndSizeLabel_data()
{
    addPalettes();
}

void TestDarkPalette::themeListRowsAndSizeLabel()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    MainWindowFixture h;
    const QString ocean = Fixtures::makeTheme(h.userThemes(), QStringLiteral("Ocean.rwtheme"));
    Fixtures::makeTheme(h.userThemes(), QStringLiteral("Sea.rwtheme"));
    // Enough themes that the list scrolls.
    for (int i = 1; i <= 8; ++i)
        Fixtures::makeTheme(h.userThemes(), QStringLiteral("Theme %1.rwtheme").arg(i));
    const QString preview = ocean + QStringLiteral("/Contents/preview.png");
    Fixtures::writeImage(preview, 200, 150, "teal");
    MainWindow *w = h.open();
    FileLister *list = w->userList();

    // A theme selected in the focused list: the row is highlighted, the size of its preview shows.
    QVERIFY(MainWindowFixture::clickRow(list, ocean));
    QVERIFY(list->hasFocus());
    QTRY_VERIFY(w->preview()->sizeLabel()->isVisible());
    QVERIFY(w->preview()->sizeLabel()->text().contains(QStringLiteral("200 x 150")));

    QTRY_VERIFY(list->verticalScrollBar()->isVisible());
    keepForALook(w, "main-window");
    const Shot rows(list->viewport());
    const QTreeWidgetItem *sea = MainWindowFixture::rowFor(list, h.user(QStringLiteral("Sea.rwtheme")));
    const QTreeWidgetItem *selected = list->selectedRowItem();
    QVERIFY(sea && selected);
    for (const QTreeWidgetItem *item : {sea, selected}) {
        const QRect row = list->visualItemRect(item);
        // Past the text's end only the row's ground shows; the picture column is left out.
        const QColor ground = rows.at(QPoint(row.right() - 2, row.center().y()));
        const QRect text = row.adjusted(list->iconSize().width() + 4, 0, 0, 0);
        const double measured = rows.inkContrast(text, ground);
        QVERIFY2(
            measured >= (item == selected ? readableSelection(palette) : readableText),
            qPrintable(QStringLiteral("%1: %2 on %3").arg(item->text(0)).arg(measured).arg(ground.name())));
    }
    // The arrow that opens a theme's row, drawn left of its picture.
    const QRect seaRow = list->visualItemRect(sea);
    const QRect arrow(0, seaRow.top(), seaRow.left(), seaRow.height());
    const QColor seaGround = rows.at(QPoint(seaRow.right() - 2, seaRow.center().y()));
    QVERIFY2(rows.inkContrast(arrow, seaGround) >= visibleGraphic, qPrintable(seaGround.name()));

    // The scroll bar keeps the desktop's colours: its arrow shows on its own button, the square at
    // its top.
    QScrollBar *bar = list->verticalScrollBar();
    const Shot scrolling(bar);
    const QRect button(0, 0, bar->width(), bar->width());
    const QColor buttonGround = scrolling.commonest(button);
    QVERIFY2(scrolling.inkContrast(button, buttonGround) >= visibleGraphic, qPrintable(buttonGround.name()));

    const Shot label(w->preview()->sizeLabel()->parentWidget());
    const QRect area = w->preview()->sizeLabel()->geometry();
    const QColor ground = label.at(area.topLeft() + QPoint(1, area.height() / 2));
    const double measured = label.inkContrast(area, ground);
    QVERIFY2(measured >= readableText,
             qPrintable(QStringLiteral("%1 on %2").arg(measured).arg(ground.name())));
}

void TestDarkPalette::resourceLinks_data()
{
    addPalettes();
}

void TestDarkPalette::resourceLinks()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    MainWindowFixture h;
    QVERIFY(ResourceLinks(h.context.folders.applicationData)
                .write({{QStringLiteral("Theme notes"), QStringLiteral("https://www.example.com/notes")},
                        {QStringLiteral("Designer"), QStringLiteral("mailto:designer@example.com")}}));
    ResourceLinksWindow window(h.context);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ResourceLinkList *links = window.linkList();
    QCOMPARE(links->count(), 2);
    links->setFocus();
    links->setCurrentRow(1);

    keepForALook(&window, "links-window");
    const Shot shot(links->viewport());
    for (int row = 0; row < links->count(); ++row) {
        const QRect rect = links->visualItemRect(links->item(row));
        const QColor ground = shot.at(QPoint(rect.right() - 2, rect.center().y()));
        const QRect text = rect.adjusted(links->iconSize().width() + 4, 0, 0, 0);
        const double measured = shot.inkContrast(text, ground);
        QVERIFY2(measured >= (row == links->currentRow() ? readableSelection(palette) : readableText),
                 qPrintable(QStringLiteral("row %1: %2 on %3").arg(row).arg(measured).arg(ground.name())));
    }
}

void TestDarkPalette::splashSpinnerAndAbout_data()
{
    addPalettes();
}

void TestDarkPalette::splashSpinnerAndAbout()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);
    MainWindowFixture h;
    auto splash = std::make_unique<SplashWindow>(h.context);
    splash->setAttribute(Qt::WA_DeleteOnClose, false);
    splash->setDelay(60000);
    splash->setMainWindowFactory([] { return nullptr; });
    splash->show();
    QVERIFY(QTest::qWaitForWindowExposed(splash.get()));
    QVERIFY(splash->progressWheel()->isSpinning());

    keepForALook(splash.get(), "splash");
    const Shot card(splash.get());
    const QRect wheel = splash->progressWheel()->geometry();
    // The wheel's corners lie outside its spokes, on the card.
    const QColor ground = card.at(wheel.topLeft());
    QVERIFY2(card.inkContrast(wheel, ground) >= visibleGraphic, qPrintable(ground.name()));
    for (const QLabel *line : {splash->nameLabel(), splash->copyrightLabel(), splash->checkingLabel()}) {
        const QColor lineGround = card.at(line->geometry().topLeft());
        QVERIFY2(card.inkContrast(line->geometry(), lineGround) >= readableText, qPrintable(line->text()));
    }

    QPointer<AboutWindow> about = AboutWindow::showOrRaise();
    QVERIFY(QTest::qWaitForWindowExposed(about));
    keepForALook(about, "about");
    const Shot window(about);
    for (const QLabel *line : {about->nameLabel(), about->versionLabel(), about->copyrightLabel()}) {
        const QColor lineGround = window.at(line->geometry().topLeft());
        const double measured = window.inkContrast(line->geometry(), lineGround);
        QVERIFY2(measured >= readableText,
                 qPrintable(
                     QStringLiteral("%1: %2 on %3").arg(line->text()).arg(measured).arg(lineGround.name())));
    }
    about->close();
    QTRY_VERIFY(!about);
}

QTEST_MAIN(TestDarkPalette)
#include "tst_darkpalette.moc"
