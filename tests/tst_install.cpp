/*
 * Exercises installTheme and openRW against a TestContext whose prompts record each message and
 * question (and can be given an answer ahead of time) and whose platform records launch calls.
 * Each test builds a theme in a Downloads folder through Fixtures, runs one install, then checks
 * the returned ThemeRefresh value, the recorded prompts, the entries of the user themes folder and
 * byte snapshots of source and copy. Every test makes its own TestContext, so no test depends on
 * another's files or prompts.
 */
#include "fixtures.h"
#include "testcontext.h"
#include "treesnapshot.h"
#include "withoutaccessoverride.h"

#include "themes/installtheme.h"
#include "themes/openrw.h"
#include "themes/themeplist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

class TestInstall : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void installNeedsASelection();
    void installCreatesTheUserFolder();
    void installSingleFileFromInsideATheme();
    void takenNameOffersTheNextFree();
    void failedCopyLeavesNoHalfTheme();
    void openRW();

private:
    // Hidden entries are listed so a leftover dot-file from a failed copy still shows up; dot and
    // dot-dot are dropped so an emptied folder compares equal to an empty list, and name sorting
    // keeps comparisons order-stable.
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

void TestInstall::installNeedsASelection()
{
    TestContext env;
    // With no selection the result is Nothing, one message is shown, and the user themes folder
    // must not be created as a side effect.
    QCOMPARE(installTheme(env.prompts, env.copies, env.userThemes(), std::nullopt), ThemeRefresh::Nothing);
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("Please select a theme in the list.")});
    QVERIFY(!QFileInfo::exists(env.userThemes()));

    // Cleared so the count below covers only the second call: a path that was never created is
    // dropped with no prompt at all, unlike the absent selection.
    env.prompts.clear();
    QCOMPARE(installTheme(env.prompts, env.copies, env.userThemes(),
                          env.root.filePath(QStringLiteral("Downloads/Gone.rwtheme"))),
             ThemeRefresh::Nothing);
    QCOMPARE(env.prompts.requests().size(), 0);
}

void TestInstall::installCreatesTheUserFolder()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Downloads")), QStringLiteral("Ocean.rwtheme"));
    // Taken before installing so the copy can be compared with the original as it was, and the
    // original shown unchanged afterwards, which a move instead of a copy would break.
    const auto before = treeSnapshot(ocean);
    // The user folder starts absent, so a successful install must create it.
    QVERIFY(!QFileInfo::exists(env.userThemes()));

    QCOMPARE(installTheme(env.prompts, env.copies, env.userThemes(), ocean), ThemeRefresh::UserThemes);

    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("Theme installed")});
    QCOMPARE(entries(env.userThemes()), QStringList{QStringLiteral("Ocean.rwtheme")});
    QCOMPARE(treeSnapshot(QDir(env.userThemes()).filePath(QStringLiteral("Ocean.rwtheme"))), before);
    QCOMPARE(treeSnapshot(ocean), before);
}

void TestInstall::installSingleFileFromInsideATheme()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Downloads")), QStringLiteral("Ocean.rwtheme"));
    // A single file inside the bundle is selected, not the bundle itself.
    const QString styles = QDir(ocean).filePath(QStringLiteral("Contents/styles.css"));

    QCOMPARE(installTheme(env.prompts, env.copies, env.userThemes(), styles), ThemeRefresh::UserThemes);

    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("Theme installed")});
    // Only the chosen file lands in the user folder, at its top level, without its enclosing
    // theme.
    QCOMPARE(entries(env.userThemes()), QStringList{QStringLiteral("styles.css")});
    QCOMPARE(Fixtures::readFile(QDir(env.userThemes()).filePath(QStringLiteral("styles.css"))),
             Fixtures::readFile(styles));
    // The source is still there: installing copies and never moves.
    QVERIFY(QFileInfo::exists(styles));
}

void TestInstall::takenNameOffersTheNextFree()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Downloads")), QStringLiteral("Ocean.rwtheme"));
    // A namesake already installed; the file added below marks it as edited, so any overwrite or
    // merge would change its snapshot.
    const QString installed = Fixtures::makeTheme(env.folder(QStringLiteral(".local/share/RapidWeaver")),
                                                  QStringLiteral("Ocean.rwtheme"), QStringLiteral("Ocean"));
    Fixtures::writeFile(installed, QStringLiteral("Contents/mine.css"), "edited by the user");
    const auto installedBefore = treeSnapshot(installed);

    // Cancelled: nothing is copied, nothing merged.
    QCOMPARE(installTheme(env.prompts, env.copies, env.userThemes(), ocean), ThemeRefresh::Nothing);
    // Exactly one prompt, the question; its explanation offers the next free name, the base name
    // with " 2" before the suffix.
    QCOMPARE(env.prompts.requests().size(), 1);
    const Question &question = env.prompts.requests().first().question;
    QCOMPARE(question.message, QStringLiteral("\"Ocean.rwtheme\" is already installed."));
    QVERIFY(question.explanation.contains(QStringLiteral("\"Ocean 2.rwtheme\"")));
    QCOMPARE(question.actionButton, QStringLiteral("Install"));
    QCOMPARE(question.cancelButton, QStringLiteral("Cancel"));
    QCOMPARE(entries(env.userThemes()), QStringList{QStringLiteral("Ocean.rwtheme")});
    QCOMPARE(treeSnapshot(installed), installedBefore);

    env.prompts.clear();
    // Scripting Action answers the next question with the Install button, so the copy goes ahead
    // under the offered name.
    env.prompts.answerQuestion(Answer::Action);
    QCOMPARE(installTheme(env.prompts, env.copies, env.userThemes(), ocean), ThemeRefresh::UserThemes);
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("Theme installed")});
    QCOMPARE(entries(env.userThemes()), QStringList({QStringLiteral("Ocean 2.rwtheme"), QStringLiteral("Ocean.rwtheme")}));
    // The copy's property list carries the new name "Ocean 2", while the source's still reads
    // "Ocean".
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(QDir(env.userThemes()).filePath(QStringLiteral("Ocean 2.rwtheme")))),
             Fixtures::themePlist(QStringLiteral("Ocean 2")));
    QCOMPARE(treeSnapshot(installed), installedBefore);
    QCOMPARE(Fixtures::readFile(ThemePlist::propertyListPath(ocean)), Fixtures::themePlist(QStringLiteral("Ocean")));
}

void TestInstall::failedCopyLeavesNoHalfTheme()
{
    TestContext env;
    const QString ocean = Fixtures::makeTheme(env.folder(QStringLiteral("Downloads")), QStringLiteral("Ocean.rwtheme"));
    // secret.js will be made unreadable while open.js beside it stays readable, so the copy can
    // get part-way before it fails.
    const QString secret = Fixtures::writeFile(ocean, QStringLiteral("Contents/zz/secret.js"), "x");
    Fixtures::writeFile(ocean, QStringLiteral("Contents/zz/open.js"), "y");
    // An empty permission set leaves the file unreadable even for its owner.
    QVERIFY(QFile::setPermissions(secret, QFileDevice::Permissions()));
    // Read-only folders in the half copy must not keep it from being cleared away.
    QVERIFY(QFile::setPermissions(QFileInfo(secret).absolutePath(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // The user folder exists beforehand, so the empty listing at the end shows the half copy was
    // removed rather than never made.
    QVERIFY(QDir().mkpath(env.userThemes()));

    ThemeRefresh refresh;
    {
        // If permission bits cannot be enforced for this user, the test is skipped rather than
        // passing without the copy ever failing.
        WithoutAccessOverride permissionsHold;
        if (!permissionsHold.holds())
            QSKIP("permission bits cannot be made to hold for this user");
        refresh = installTheme(env.prompts, env.copies, env.userThemes(), ocean);
    }
    QCOMPARE(refresh, ThemeRefresh::Nothing);
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("The theme could not be installed.")});
    // The explanation must name the unreadable file; it is printed if the check fails.
    QVERIFY2(env.prompts.requests().first().explanation.contains(QStringLiteral("secret.js")),
             qPrintable(env.prompts.requests().first().explanation));
    QCOMPARE(entries(env.userThemes()), QStringList());
    // Gives zz back its write permission so the test's tree can be removed afterwards.
    QVERIFY(QFile::setPermissions(QFileInfo(secret).absolutePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                                        | QFileDevice::ExeOwner));
}

void TestInstall::openRW()
{
    TestContext env;
    const QString rapidWeaver = env.folder(QStringLiteral("Applications/RapidWeaver.app"));

    ::openRW(env.prompts, env.platform, QString());
    ::openRW(env.prompts, env.platform, QStringLiteral("RapidWeaver.app"));
    // An empty path and a bare name both do nothing: no launch call and no prompt.
    QVERIFY(env.platform.calls.isEmpty());
    QVERIFY(env.prompts.requests().isEmpty());

    ::openRW(env.prompts, env.platform, rapidWeaver);
    // An existing path is launched once, with that path as its only argument, and success shows no
    // message.
    QCOMPARE(env.platform.argumentsOf(QStringLiteral("launchApplication")), QStringList{rapidWeaver});
    QCOMPARE(env.prompts.messages(), QStringList());

    // The recording platform now reports a failed launch, which openRW turns into a message.
    env.platform.launchSucceeds = false;
    ::openRW(env.prompts, env.platform, rapidWeaver);
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("RapidWeaver could not be started.")});

    // Moved away while the program runs: the stored place is not searched again.
    env.prompts.clear();
    env.platform.calls.clear();
    QVERIFY(QDir().rename(rapidWeaver, env.folder(QStringLiteral("Elsewhere")) + QStringLiteral("/RapidWeaver.app")));
    ::openRW(env.prompts, env.platform, rapidWeaver);
    // The vanished bundle is reported, and no launch is tried, as the empty call list shows.
    QCOMPARE(env.prompts.messages(), QStringList{QStringLiteral("RapidWeaver was not found in the Applications folder.")});
    QVERIFY(env.platform.calls.isEmpty());
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
