#include "editing/vanishedfile.h"
#include "fixtures.h"
#include "scriptedprompts.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(Answer)
Q_DECLARE_METATYPE(VanishedFile::Choice)

// The question about the editor's text whose file was moved or deleted by another program.
class TestVanishedFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyAFileThatWasThereHasVanished();
    void theAnswerDecides_data();
    void theAnswerDecides();
};

void TestVanishedFile::onlyAFileThatWasThereHasVanished()
{
    QTemporaryDir root;
    const QString path = Fixtures::writeFile(root.path(), "styles.css", "a {}\n");
    const FileStamp shown = FileStamp::of(path);
    QVERIFY(!VanishedFile::hasVanished(shown, FileStamp::of(path)));

    // Replaced by another file of that name: changed, not vanished.
    Fixtures::writeFile(root.path(), "other.css", "b {}\n");
    QVERIFY(QFile::remove(path) && QFile::rename(root.filePath("other.css"), path));
    QVERIFY(!VanishedFile::hasVanished(shown, FileStamp::of(path)));

    QVERIFY(QFile::remove(path));
    QVERIFY(VanishedFile::hasVanished(shown, FileStamp::of(path)));
    // Nothing was shown from it: there is nothing to bring back.
    QVERIFY(!VanishedFile::hasVanished(FileStamp(), FileStamp::of(path)));
}

void TestVanishedFile::theAnswerDecides_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<VanishedFile::Choice>("choice");
    // Return presses the default button, which saves: nothing is lost by it.
    QTest::newRow("Save Again (default)") << Answer::Action << VanishedFile::Choice::SaveAgain;
    QTest::newRow("Drop Changes") << Answer::Alternate << VanishedFile::Choice::Drop;
    QTest::newRow("closed") << Answer::Cancel << VanishedFile::Choice::NotNow;
}

void TestVanishedFile::theAnswerDecides()
{
    QFETCH(Answer, answer);
    QFETCH(VanishedFile::Choice, choice);
    ScriptedPrompts prompts;
    prompts.answerQuestion(answer);

    QCOMPARE(VanishedFile::ask(prompts, "/themes/Ocean.rwtheme/Contents/<b>styles.css"), choice);

    QCOMPARE(prompts.requests().size(), 1);
    const Question &question = prompts.requests().first().question;
    QCOMPARE(question.message,
             "“<b>styles.css” was moved or deleted by another program since it was opened here.");
    QCOMPARE(question.actionButton, "Save Again");
    QCOMPARE(question.alternateButton, "Drop Changes");
}

QTEST_MAIN(TestVanishedFile)
#include "tst_vanishedfile.moc"
