#include "app/appcontext.h"
#include "app/errorcategory.h"
#include "app/errors.h"
#include "app/globals.h"
#include "app/prefsdictionary.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "ui/app.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <any>
#include <functional>
#include <regex>
#include <vector>

namespace {

// Each way an error can come: the library call a handler might make, or our own kind.
const QHash<QString, std::function<void()>> &throwers()
{
    struct Base
    {
        virtual ~Base() = default;
    };
    struct Derived : Base
    {
    };
    static const QHash<QString, std::function<void()>> all = {
        {"vector index",
         [] {
             std::vector<int>(2).at(5);
         }},
        {"preference key",
         [] {
             PrefsDictionary().text(QStringLiteral("gNoSuchKey"));
         }},
        {"nil object",
         [] {
             throw NilObjectError("no window");
         }},
        {"reference cast",
         [] {
             Base base;
             Base &ref = base;
             (void)dynamic_cast<Derived &>(ref);
         }},
        {"any cast",
         [] {
             (void)std::any_cast<int>(std::any(QString()));
         }},
        {"type mismatch",
         [] {
             throw TypeMismatchError("text for number");
         }},
        {"shell not running",
         [] {
             throw ShellNotRunningError("finder");
         }},
        {"unsupported format",
         [] {
             throw UnsupportedFormatError("pict");
         }},
        {"memory",
         [] {
             throw std::bad_alloc();
         }},
        {"regular expression",
         [] {
             std::regex("(unclosed");
         }},
        {"runtime error",
         [] {
             throw std::runtime_error("other");
         }},
        {"length error",
         [] {
             std::string().reserve(std::string().max_size() + 1);
         }},
        {"not an exception class",
         [] {
             throw 42;
         }},
    };
    return all;
}

// A control whose click, key and queued handlers each run the armed error part-way.
class Target : public QPushButton
{
public:
    Target()
    {
        connect(this, &QPushButton::clicked, this, [this] { handle(); });
    }
    void handle()
    {
        ++reached;
        if (error)
            error();
        ++completed;
    }
    std::function<void()> error;
    int reached = 0;
    int completed = 0;

protected:
    void keyPressEvent(QKeyEvent *) override { handle(); }
};

struct Seams
{
    ScriptedPrompts prompts;
    RecordingPlatform platform;
    PrefsDictionary prefs;
    Globals globals;
    AppContext context;
};

Seams *seams = nullptr;

} // namespace

class TestLastResort : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { seams->prompts.clear(); }
    void eachCategoryShowsItsMessageAndRunGoesOn_data();
    void eachCategoryShowsItsMessageAndRunGoesOn();
    void noErrorNoMessage();
    void errorsWhileTheMessageIsUpAreNotStacked();
};

void TestLastResort::eachCategoryShowsItsMessageAndRunGoesOn_data()
{
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    QTest::newRow("vector index") << "vector index"
                                  << "An OutOfBounds exception has occured.";
    QTest::newRow("preference key") << "preference key"
                                    << "A KeyNotFound exception has occured.";
    QTest::newRow("nil object") << "nil object"
                                << "A NilObject exception has occured.";
    QTest::newRow("reference cast") << "reference cast"
                                    << "An IllegalCast exception has occured.";
    QTest::newRow("any cast") << "any cast"
                              << "An IllegalCast exception has occured.";
    QTest::newRow("type mismatch") << "type mismatch"
                                   << "A TypeMismatch exception has occured.";
    QTest::newRow("shell not running") << "shell not running"
                                       << "A ShellNotRunning exception has occured.";
    QTest::newRow("unsupported format") << "unsupported format"
                                        << "An UnsupportedFormat exception has occured.";
    QTest::newRow("memory") << "memory"
                            << "An OutOfMemory exception has occured.";
    QTest::newRow("regular expression") << "regular expression"
                                        << "A RegEx exception has occured.";
    QTest::newRow("runtime error") << "runtime error" << QString();
    QTest::newRow("length error") << "length error" << QString();
    QTest::newRow("not an exception class") << "not an exception class" << QString();
}

void TestLastResort::eachCategoryShowsItsMessageAndRunGoesOn()
{
    QFETCH(QString, error);
    QFETCH(QString, message);
    const std::function<void()> thrower = throwers().value(error);
    QVERIFY(thrower);

    Target target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};

    const std::function<void()> deliveries[] = {
        [&] { QTest::mouseClick(&target, Qt::LeftButton); },
        [&] { QTest::keyClick(&target, Qt::Key_A); },
        [&] {
            QMetaObject::invokeMethod(
                &target, [&] { target.handle(); }, Qt::QueuedConnection);
            QCoreApplication::processEvents();
        },
    };
    for (const auto &deliver : deliveries) {
        seams->prompts.clear();
        target.reached = target.completed = 0;
        target.error = thrower;
        deliver();
        // The handler stopped where the error arose.
        QCOMPARE(target.reached, 1);
        QCOMPARE(target.completed, 0);
        QCOMPARE(seams->prompts.messages(), expected);

        // The next event of the same kind is handled as usual.
        target.error = nullptr;
        deliver();
        QCOMPARE(target.reached, 2);
        QCOMPARE(target.completed, 1);
        QCOMPARE(seams->prompts.messages(), expected);
    }
}

void TestLastResort::noErrorNoMessage()
{
    QCOMPARE(lastResortMessage(nullptr), QString());
}

void TestLastResort::errorsWhileTheMessageIsUpAreNotStacked()
{
    Target target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    target.error = [] {
        throw NilObjectError("again");
    };
    // While the box is up, the control fails again (as a paint handler failing each time
    // the box uncovers it would).
    int nested = 0;
    seams->prompts.onPrompt([&](const ScriptedPrompts::Request &) {
        if (nested++ < 3)
            QTest::keyClick(&target, Qt::Key_B);
    });
    QTest::keyClick(&target, Qt::Key_A);
    seams->prompts.onPrompt(nullptr);
    QCOMPARE(target.reached, 2);
    QCOMPARE(seams->prompts.messages(), QStringList{QStringLiteral("A NilObject exception has occured.")});

    // Once the box is gone, the next error is reported again.
    QTest::keyClick(&target, Qt::Key_C);
    QCOMPARE(seams->prompts.messages().size(), 2);
}

int main(int argc, char *argv[])
{
    App app(argc, argv);
    Seams shared;
    shared.context.prompts = &shared.prompts;
    shared.context.platform = &shared.platform;
    shared.context.prefsDict = &shared.prefs;
    shared.context.globals = &shared.globals;
    app.setContext(shared.context);
    seams = &shared;
    TestLastResort test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"
