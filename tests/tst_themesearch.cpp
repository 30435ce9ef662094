/*
 * Tests searching a theme's files for text, from the matching functions up to the Find in Theme
 * window. hitsIn works on decoded text and hitsInBytes on raw file bytes, and both must report the
 * same line, column and length. searchFile sorts files into text, not text and unreadable; filesOf
 * lists a theme's files, and themeOfItem finds the theme that holds an item.
 * restartingDropsTheEarlierSearch drives the background ThemeSearch through its found and finished
 * signals. The remaining tests open the main window through SearchHarness, select rows, run the
 * menu item, and read the search window's model and status line.
 */
#include "browser/themeofitem.h"
#include "editing/themesearch.h"
#include "mainwindowfixture.h"
#include "typing.h"
#include "ui/textarea.h"
#include "ui/texteditor.h"
#include "ui/themesearchwindow.h"

#include <QHeaderView>
#include <QLabel>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTreeView>

#include <sys/stat.h>

namespace {

// A hit as "line:column+length", lines and columns from 0.
QStringList spans(const QList<ThemeSearchHit> &hits)
{
    QStringList out;
    for (const ThemeSearchHit &hit : hits)
        out.append(QStringLiteral("%1:%2+%3").arg(hit.line).arg(hit.column).arg(hit.length));
    return out;
}

// The user's theme Ocean with a style sheet two folders down, the window open on it.
struct SearchHarness : MainWindowFixture
{
    // Path of the Ocean bundle; styles and index are files inside it that the tests search, open
    // and check.
    QString theme;
    QString styles;
    QString index;

    SearchHarness()
    {
        theme = Fixtures::makeTheme(userThemes(), QStringLiteral("Ocean.rwtheme"));
        index = theme + QStringLiteral("/Contents/index.html");
        // A tab before the match: the editor shows it as six spaces, so the column must count them.
        styles = Fixtures::writeFile(
            theme, QStringLiteral("Contents/css/site/styles.css"),
            "body {\r\n  margin: 0;\r\n}\r\nh1 {\r\n\tcolor: navy; /* Colour */\r\n}\r\n");
        // A second theme, for the search window to follow when the selection moves.
        Fixtures::writeFile(userThemes(), QStringLiteral("Other.rwtheme/Contents/styles.css"),
                            "p { color: red; }\n");
        open();
    }

    bool menuEnabled()
    {
        // Enabling is recomputed before it is read, so the answer reflects the current selection.
        window->menus()->refreshEnabling();
        return window->menus()->item(QStringLiteral("EditFindInTheme"))->isEnabled();
    }

    // Find in Theme from the menu, the text typed and Find clicked; true once the search is done.
    ThemeSearchWindow *search(const QString &text)
    {
        // run gives false when the item does not run, as when it is disabled; the caller then gets
        // nullptr and no window.
        if (!window->menus()->run(QStringLiteral("EditFindInTheme")))
            return nullptr;
        ThemeSearchWindow *found = window->themeSearchWindow();
        // Typing waits until the search window is the active window, so the keys reach its field.
        if (!found || !QTest::qWaitFor([found] { return QApplication::activeWindow() == found; }))
            return nullptr;
        // Cleared first, because a reused window may still hold an earlier search's text.
        found->searchField()->clear();
        QTest::keyClicks(found->searchField(), text);
        // The spy exists before the click, so an emission during the click itself is not missed.
        QSignalSpy done(found, &ThemeSearchWindow::searchFinished);
        QTest::mouseClick(found->findButton(), Qt::LeftButton);
        // Gives nullptr if no searchFinished arrives within five seconds.
        return done.wait(5000) ? found : nullptr;
    }

    // Clicks then double-clicks the hit list's row, as the mouse does.
    static void activate(ThemeSearchWindow *found, int row)
    {
        QTreeView *list = found->hitList();
        // Aims at the centre of the row's text cell.
        const QPoint at = list->visualRect(found->model()->index(row, ThemeSearchModel::TextColumn)).center();
        // The single click selects the row first, as it would before a real double-click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }

    QString cell(ThemeSearchWindow *found, int row, int column) const
    {
        return found->model()->index(row, column).data().toString();
    }
};

} // namespace

class TestThemeSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitsInText_data();
    void hitsInText();
    void hitsInBytes_data();
    void hitsInBytes();
    void bytesAndTextAgree();
    void whatCountsAsText();
    void filesInListOrder();
    void themeOfItem_data();
    void themeOfItem();
    void restartingDropsTheEarlierSearch();
    void menuFollowsTheSelection();
    void activatingAHitShowsTheMatch();
    void unreadableAndBinaryFiles();
    void hitWhoseFileIsGoneBeeps();
    void longLinesShowTheMatch();
};

void TestThemeSearch::hitsInText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QStringList>("hits");

    QTest::newRow("case ignored") << "a Colour\nCOLOUR colour"
                                  << "colour" << QStringList{"0:2+6", "1:0+6", "1:7+6"};
    QTest::newRow("CRLF and lone CR end lines") << "x\r\nx\ry\r\n\r\nx"
                                                << "x" << QStringList{"0:0+1", "1:0+1", "4:0+1"};
    // A tab adds six columns wherever it stands, not up to a tab stop: 6 + 1 + 6 + 6 = 19.
    QTest::newRow("tabs count six") << "\ta\t\tb"
                                    << "b" << QStringList{"0:19+1"};
    // After a hit, the search resumes past its end, so "aaaa" gives two hits, not three.
    QTest::newRow("no overlapping hits") << "aaaa"
                                         << "aa" << QStringList{"0:0+2", "0:2+2"};
    QTest::newRow("letters beyond ASCII")
        << QString::fromUtf8("Ärger\närger") << QString::fromUtf8("äRGER") << QStringList{"0:0+5", "1:0+5"};
    QTest::newRow("last line without an end") << "one\ntwo"
                                              << "two" << QStringList{"1:0+3"};
    QTest::newRow("nothing") << "abc"
                             << "x" << QStringList();
}

void TestThemeSearch::hitsInText()
{
    QFETCH(QString, text);
    QFETCH(QString, find);
    QFETCH(QStringList, hits);
    QCOMPARE(spans(ThemeSearch::hitsIn(text, find)), hits);
}

void TestThemeSearch::hitsInBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QStringList>("hits");

    // The leading byte order mark is skipped and adds no column.
    QTest::newRow("BOM not counted") << QByteArray("\xEF\xBB\xBFword\nword") << "WORD"
                                     << QStringList{"0:0+4", "1:0+4"};
    // Columns count characters of the decoded text, not bytes, so multi-byte sequences before the
    // match move it by less than their byte count.
    QTest::newRow("characters beyond ASCII before the match")
        << QByteArray("\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80 word") << "word" << QStringList{"0:7+4"};
    // Bytes that are not valid UTF-8 turn the whole text into Latin-1. The four bytes before
    // "word" give column 4.
    QTest::newRow("Latin-1 bytes are one character each")
        << QByteArray("\xE9t\xE9 word") << "word" << QStringList{"0:4+4"};
    // The three-byte sequence is one character that matches k in either case, so the first hit is
    // 0:0+3.
    QTest::newRow("Kelvin sign is a k")
        << QByteArray("\xE2\x84\xAA" "ey key") << "KEY" << QStringList{"0:0+3", "0:4+3"};
    QTest::newRow("hits past the first sixteen bytes and at the very end")
        << QByteArray("0123456789abcdef0123456789\r\n\twordWORD") << "word" << QStringList{"1:6+4", "1:10+4"};
}

void TestThemeSearch::hitsInBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, find);
    QFETCH(QStringList, hits);
    QCOMPARE(spans(ThemeSearch::hitsInBytes(bytes, find)), hits);
}

// The search on bytes must find what the search on the decoded text finds, line texts included,
// whatever mix of line ends, tabs, letters and characters beyond ASCII a file holds.
void TestThemeSearch::bytesAndTextAgree()
{
    // The pieces mix line ends, tabs, letters in both cases and multi-byte sequences, so random
    // joins cover the cases the rows above test one at a time.
    const QByteArray pieces[] = {"a",
                                 "A",
                                 "b",
                                 "B",
                                 "k",
                                 "s",
                                 "\t",
                                 "\r",
                                 "\n",
                                 "\r\n",
                                 " ",
                                 "\xC3\xA9",
                                 "\xF0\x9F\x98\x80",
                                 "\xE2\x84\xAA",
                                 "\xC5\xBF"};
    const QString needles[] = {"a", "ab", "AbA", "bb", "k", "as", "a b"};
    // A constant seed makes every run build the same 3000 inputs, so a failure repeats.
    QRandomGenerator random(20);
    for (int round = 0; round < 3000; ++round) {
        // About one input in ten starts with a byte order mark.
        QByteArray bytes = random.bounded(10) == 0 ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        // 1 to 119 pieces, never none, so bounded(bytes.size()) below always has a range.
        const int count = int(random.bounded(1, 120));
        for (int i = 0; i < count; ++i)
            bytes += pieces[random.bounded(int(std::size(pieces)))];
        if (random.bounded(10) == 0)
            bytes.insert(random.bounded(bytes.size()), '\xE9'); // no longer UTF-8: Latin-1
        // The reference decoding is UTF-8 with any byte order mark removed, or else Latin-1 for
        // the whole text; hitsInBytes must reproduce it.
        const QString text = bytes.isValidUtf8()
                                 ? QString::fromUtf8(bytes.startsWith("\xEF\xBB\xBF") ? bytes.mid(3) : bytes)
                                 : QString::fromLatin1(bytes);
        for (const QString &needle : needles) {
            const QList<ThemeSearchHit> fromBytes = ThemeSearch::hitsInBytes(bytes, needle);
            const QList<ThemeSearchHit> fromText = ThemeSearch::hitsIn(text, needle);
            QCOMPARE(spans(fromBytes), spans(fromText));
            // Line texts are compared hit by hit, since equal spans alone would not show a wrong
            // line being quoted.
            for (qsizetype i = 0; i < fromText.size(); ++i)
                QCOMPARE(fromBytes.at(i).lineText, fromText.at(i).lineText);
        }
    }
}

void TestThemeSearch::whatCountsAsText()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString latin1 =
        Fixtures::writeFile(root, QStringLiteral("latin1.css"), "/* caf\xE9 */\n.caf\xC9 {}\n");
    const QString binary =
        Fixtures::writeFile(root, QStringLiteral("binary.css"), QByteArray("color\0color", 11));
    // A NUL past the first 64 KiB: still text.
    const QString lateNul = Fixtures::writeFile(root, QStringLiteral("late.js"),
                                                QByteArray(64 * 1024, 'x') + QByteArray("\0color", 6));
    // Written as a PNG and then renamed to .css: the content decides, not the name.
    const QString picture = Fixtures::writeImage(root + QStringLiteral("/picture.png"), 4, 4);
    const QString xpm = Fixtures::writeImage(root + QStringLiteral("/icon.xpm"), 4, 4);
    QVERIFY(QFile::rename(picture, root + QStringLiteral("/picture.css")));
    // A link to nothing cannot be opened, so it is Unreadable and carries a message.
    QVERIFY(QFile::link(root + QStringLiteral("/missing.css"), root + QStringLiteral("/broken.css")));

    const ThemeSearchFile inLatin1 = ThemeSearch::searchFile(latin1, QString::fromUtf8("CAFÉ"));
    QCOMPARE(inLatin1.kind, ThemeSearchFile::Kind::Text);
    QCOMPARE(spans(inLatin1.hits), QStringList({"0:3+4", "1:1+4"}));

    QCOMPARE(ThemeSearch::searchFile(binary, QStringLiteral("color")).kind, ThemeSearchFile::Kind::NotText);
    QCOMPARE(ThemeSearch::searchFile(root + QStringLiteral("/picture.css"), QStringLiteral("png")).kind,
             ThemeSearchFile::Kind::NotText);
    // A picture written as text is a picture Qt can read all the same.
    QCOMPARE(ThemeSearch::searchFile(xpm, QStringLiteral("xpm")).kind, ThemeSearchFile::Kind::NotText);
    const ThemeSearchFile late = ThemeSearch::searchFile(lateNul, QStringLiteral("color"));
    QCOMPARE(late.kind, ThemeSearchFile::Kind::Text);
    // The run of x holds no match, so the only hit is the color after the NUL.
    QCOMPARE(late.hits.size(), 1);

    const ThemeSearchFile broken =
        ThemeSearch::searchFile(root + QStringLiteral("/broken.css"), QStringLiteral("x"));
    QCOMPARE(broken.kind, ThemeSearchFile::Kind::Unreadable);
    QVERIFY(!broken.error.isEmpty());
    // A FIFO would block a read for ever: not a text file.
    const QByteArray fifo = QFile::encodeName(root + QStringLiteral("/pipe.css"));
    // mkfifo gives 0 on success.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(ThemeSearch::searchFile(QFile::decodeName(fifo), QStringLiteral("x")).kind,
             ThemeSearchFile::Kind::NotText);
}

void TestThemeSearch::filesInListOrder()
{
    QTemporaryDir dir;
    const QString theme = dir.path() + QStringLiteral("/Blue.rwtheme");
    // The files are written in an order unlike the expected one, so sorting is really tested.
    for (const char *name :
         {"b.css", "A.html", "Contents/z.js", ".hidden.css", "secret.css", "Contents/a.css"})
        Fixtures::writeFile(theme, QLatin1String(name), "x");
    // .hidden hides secret.css, and dot names such as .hidden.css are left out as well.
    Fixtures::writeFile(theme, QStringLiteral(".hidden"), "secret.css\n");
    // loop leads back to the folder holding the theme. It must appear once as an entry and not be
    // walked into.
    QVERIFY(QFile::link(dir.path(), theme + QStringLiteral("/loop")));

    // Paths are relative to the theme and sorted with case ignored, with a folder's files placed
    // where the folder's name sorts.
    QCOMPARE(ThemeSearch::filesOf(theme),
             QStringList({"A.html", "b.css", "Contents/a.css", "Contents/z.js", "loop"}));
}

void TestThemeSearch::themeOfItem_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("theme");

    // The list's folder is /u. The result is the outermost theme below /u on the item's path,
    // matched in any case, and a theme item counts as its own theme.
    QTest::newRow("the theme") << "/u/Blue.rwtheme"
                               << "/u/Blue.rwtheme";
    QTest::newRow("a file deep inside") << "/u/Blue.RWTHEME/Contents/css/a.css"
                                        << "/u/Blue.RWTHEME";
    QTest::newRow("a theme inside a folder") << "/u/Mine/Blue.rwtheme/x.css"
                                             << "/u/Mine/Blue.rwtheme";
    QTest::newRow("outermost theme") << "/u/A.rwtheme/B.rwtheme/x"
                                     << "/u/A.rwtheme";
    // With no theme on the path, the result is an empty string.
    QTest::newRow("a plain folder") << "/u/Mine"
                                    << "";
    QTest::newRow("outside the list's folder") << "/elsewhere/Blue.rwtheme"
                                               << "";
    // /u.rwtheme begins with the text /u but is not inside the folder /u.
    QTest::newRow("the folder's name alone") << "/u.rwtheme/x"
                                             << "";
}

void TestThemeSearch::themeOfItem()
{
    QFETCH(QString, item);
    QFETCH(QString, theme);
    QCOMPARE(::themeOfItem(QStringLiteral("/u"), item), theme);
}

void TestThemeSearch::restartingDropsTheEarlierSearch()
{
    QTemporaryDir dir;
    const QString first = dir.path() + QStringLiteral("/First.rwtheme");
    const QString second = dir.path() + QStringLiteral("/Second.rwtheme");
    // 200 files with three hits each give the first search work that the second start must drop.
    for (int i = 0; i < 200; ++i)
        Fixtures::writeFile(first, QStringLiteral("f%1.css").arg(i), "word word word\n");
    Fixtures::writeFile(second, QStringLiteral("s.css"), "word\n");

    ThemeSearch search;
    QStringList seen;
    // Collects relative paths from every found batch, whichever search sent it.
    connect(&search, &ThemeSearch::found, &search, [&seen](const QList<ThemeSearchFile> &files) {
        for (const ThemeSearchFile &file : files)
            seen.append(file.relativePath);
    });
    QSignalSpy finished(&search, &ThemeSearch::finished);
    search.start(first, QStringLiteral("word"));
    // Starting again at once must drop the first search: only s.css arrives and finished comes
    // once.
    search.start(second, QStringLiteral("word"));
    QVERIFY(finished.wait(5000));
    QCOMPARE(seen, QStringList({"s.css"}));
    // The finished signal's first argument carries the summary.
    const auto summary = finished.at(0).at(0).value<ThemeSearchSummary>();
    QCOMPARE(summary.hits, 1);
    QVERIFY(!summary.cancelled);
    QVERIFY(!search.isRunning());
    // Nothing of the first search comes later either.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(seen.size(), 1);
}

void TestThemeSearch::menuFollowsTheSelection()
{
    SearchHarness h;
    FileLister *user = h.window->userList();
    Fixtures::writeFile(h.userThemes(), QStringLiteral("Loose/notes.txt"), "x");
    h.window->refreshUserThemes();
    // Nothing is selected yet, so the item is disabled.
    QVERIFY(!h.menuEnabled());

    // Both the theme's own row and a file deep inside it enable the item, and themeToSearch is the
    // bundle in either case.
    QVERIFY(MainWindowFixture::clickRow(user, h.theme));
    QVERIFY(h.menuEnabled());
    QVERIFY(MainWindowFixture::clickRow(user, h.styles));
    QVERIFY(h.menuEnabled());
    QCOMPARE(h.window->themeToSearch(), h.theme);
    // A file in a plain folder has no theme, so the item is disabled and running it opens no
    // window.
    QVERIFY(MainWindowFixture::clickRow(user, h.user(QStringLiteral("Loose/notes.txt"))));
    QVERIFY(!h.menuEnabled());
    QVERIFY(!h.window->menus()->run(QStringLiteral("EditFindInTheme")));
    QVERIFY(!h.window->themeSearchWindow());

    // The shipped themes are for browsing: a row there takes the user's selection away.
    Fixtures::makeTheme(h.shippedThemes(), QStringLiteral("Shipped.rwtheme"));
    // The lists are read again so the new shipped theme has a row to click.
    h.window->getThemes();
    QVERIFY(MainWindowFixture::clickRow(h.window->shippedList(), h.shippedThemes() + "/Shipped.rwtheme"));
    QVERIFY(!h.menuEnabled());
}

void TestThemeSearch::activatingAHitShowsTheMatch()
{
    SearchHarness h;
    FileLister *user = h.window->userList();
    TextArea *edit = h.window->textArea();

    // Edits in the file on view are written when a hit takes its place, as at any selection.
    QVERIFY(MainWindowFixture::clickRow(user, h.index));
    // The editor must show index.html before it takes focus and the typing.
    QTRY_VERIFY(edit->isVisible());
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    // The typed comment contains the search word, so the index file gets a hit only if the edit is
    // saved first.
    Typing::typeText(edit, QStringLiteral("<!-- colour -->"));

    ThemeSearchWindow *found = h.search(QStringLiteral("COLOUR"));
    QVERIFY(found);
    QCOMPARE(found->themeLabel()->text(), QStringLiteral("Theme: Ocean.rwtheme"));
    // The search reads the files as they are on disk, with what was typed so far.
    QCOMPARE(Fixtures::readFile(h.index).left(15), QByteArray("<!-- colour -->"));
    QCOMPARE(found->model()->rowCount(), 2);
    QCOMPARE(h.cell(found, 0, ThemeSearchModel::FileColumn), QStringLiteral("Contents/css/site/styles.css"));
    QCOMPARE(h.cell(found, 0, ThemeSearchModel::LineColumn), QStringLiteral("5"));
    // The leading tab of the matching line is left out of the shown text.
    QCOMPARE(h.cell(found, 0, ThemeSearchModel::TextColumn), QStringLiteral("color: navy; /* Colour */"));
    QCOMPARE(h.cell(found, 1, ThemeSearchModel::FileColumn), QStringLiteral("Contents/index.html"));
    QCOMPARE(found->statusLabel()->text(), QStringLiteral("2 matches in 2 files."));

    // Activating the first row must select the file in the user list, open it in the editor and
    // select the match in the file's own case, without a beep.
    SearchHarness::activate(found, 0);
    QTRY_COMPARE(user->selectedPath().value_or(QString()), h.styles);
    QCOMPARE(h.window->currentList(), ThemeList::User);
    QCOMPARE(h.window->textEditor()->currentTextFile(), h.styles);
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->selectedText(), QStringLiteral("Colour"));
    QVERIFY(found->isVisible());
    QCOMPARE(h.platform.beeps, 0);
    // Only looked at: the file keeps its bytes.
    QCOMPARE(Fixtures::readFile(h.styles),
             QByteArray("body {\r\n  margin: 0;\r\n}\r\nh1 {\r\n\tcolor: navy; /* Colour */\r\n}\r\n"));

    // The search window follows the selection to another theme, and starts empty there.
    QVERIFY(MainWindowFixture::clickRow(user, h.user(QStringLiteral("Other.rwtheme"))));
    // Running the item again points the open window at the newly selected theme.
    QVERIFY(h.window->menus()->run(QStringLiteral("EditFindInTheme")));
    QCOMPARE(found->themeFolder(), h.user(QStringLiteral("Other.rwtheme")));
    QCOMPARE(found->model()->rowCount(), 0);
}

void TestThemeSearch::unreadableAndBinaryFiles()
{
    SearchHarness h;
    // NUL bytes make this file not text: it gets no row and is only counted in the status line.
    Fixtures::writeFile(h.theme, QStringLiteral("Contents/fake.css"), QByteArray("color\0\0\0color", 13));
    // A link to a file that does not exist cannot be read, and it does get a row.
    QVERIFY(QFile::link(h.theme + "/Contents/gone.css", h.theme + "/Contents/broken.css"));
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.theme));

    ThemeSearchWindow *found = h.search(QStringLiteral("color"));
    QVERIFY(found);
    QStringList files;
    for (int row = 0; row < found->model()->rowCount(); ++row)
        files.append(h.cell(found, row, ThemeSearchModel::FileColumn));
    // The broken file sorts first by path. Each of the other two files has one hit, hence 2
    // matches.
    QCOMPARE(files,
             QStringList({"Contents/broken.css", "Contents/css/site/styles.css", "Contents/styles.css"}));
    // An unreadable file's row shows its error in the text column and leaves the line column
    // empty.
    QVERIFY(h.cell(found, 0, ThemeSearchModel::TextColumn).startsWith(QStringLiteral("Could not be read: ")));
    QCOMPARE(h.cell(found, 0, ThemeSearchModel::LineColumn), QString());
    QCOMPARE(
        found->statusLabel()->text(),
        QStringLiteral("2 matches in 2 files. 1 file could not be read. 1 file not text, not searched."));
}

void TestThemeSearch::hitWhoseFileIsGoneBeeps()
{
    SearchHarness h;
    QVERIFY(MainWindowFixture::clickRow(h.window->userList(), h.theme));
    ThemeSearchWindow *found = h.search(QStringLiteral("margin"));
    QVERIFY(found);
    QCOMPARE(found->model()->rowCount(), 1);

    // With the hit's file removed, activating it beeps and does not open the file.
    QVERIFY(QFile::remove(h.styles));
    SearchHarness::activate(found, 0);
    QTRY_COMPARE(h.platform.beeps, 1);
    QVERIFY(h.window->textEditor()->currentTextFile() != h.styles);

    // Changed on disk since: the hit's line is no longer there.
    Fixtures::writeFile(h.theme, QStringLiteral("Contents/css/site/styles.css"), "p {}\n");
    // The file now holds one line, so the hit's line is gone. There is a second beep, and the file
    // opens with nothing selected.
    SearchHarness::activate(found, 0);
    QTRY_COMPARE(h.platform.beeps, 2);
    QCOMPARE(h.window->textEditor()->currentTextFile(), h.styles);
    QVERIFY(!h.window->textArea()->hasSelectedText());

    // The whole theme gone: the next search says so instead of finding nothing.
    QVERIFY(QDir(h.theme).removeRecursively());
    // The spy is made before the click for the same reason as in search().
    QSignalSpy done(found, &ThemeSearchWindow::searchFinished);
    QTest::mouseClick(found->findButton(), Qt::LeftButton);
    // A missing theme may finish the search during the click itself, so the count is checked
    // before any wait.
    QVERIFY(done.size() == 1 || done.wait(5000));
    QCOMPARE(found->model()->rowCount(), 0);
    QCOMPARE(found->statusLabel()->text(), QStringLiteral("The theme is no longer there."));
}

void TestThemeSearch::longLinesShowTheMatch()
{
    // A minified style sheet: one line, the match far along it.
    const QString line =
        QString(1000, QLatin1Char('a')) + QStringLiteral(" needle ") + QString(1000, QLatin1Char('b'));
    // A hit built by hand, with no file read, fed straight to a model.
    ThemeSearchFile file;
    file.path = QStringLiteral("/t/min.css");
    file.relativePath = QStringLiteral("min.css");
    file.hits = ThemeSearch::hitsIn(line, QStringLiteral("NEEDLE"));
    ThemeSearchModel model;
    model.append({file});
    const QString shown = model.index(0, ThemeSearchModel::TextColumn).data().toString();
    QVERIFY(shown.contains(QStringLiteral(" needle ")));
    // The shown text keeps the match with context around it, is cut to under 300 characters, and
    // carries an ellipsis at each end where text was dropped.
    QVERIFY(shown.size() < 300);
    QVERIFY(shown.startsWith(QChar(0x2026)));
    QVERIFY(shown.endsWith(QChar(0x2026)));
}

QTEST_MAIN(TestThemeSearch)
#include "tst_themesearch.moc"
