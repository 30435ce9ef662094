/*
 * Checks the application's last-resort error handling: an exception escaping a click, key or
 * queued handler must show at most one message naming its category, and the next event must be
 * handled as usual. errorCases pairs each thrower with its expected message, a nullptr message
 * meaning the error is absorbed silently. main builds the App, wires the Seams into its AppContext
 * and publishes them through the global seams before any test runs, so slots can read and clear
 * the shared prompts; init clears them before each test.
 */
#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/errorcategory.h"
#include "app/errors.h"
#include "app/prefsdictionary.h"
#include "recordingplatform.h"
#include "scriptedprompts.h"
#include "ui/app.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTest>

#include <any>
#include <functional>
#include <iterator>
#include <regex>
#include <vector>

namespace {

struct ErrorCase
{
    const char *name;
    std::function<void()> raise; // the library call a handler might make, or our own kind
    const char *message;         // nullptr: absorbed silently
};

// Base and Derived exist so a reference dynamic_cast between them throws std::bad_cast.
struct Base
{
    virtual ~Base() = default;
};
struct Derived : Base
{
};

// Each row raises through the real library where it can (vector::at, std::regex, dynamic_cast,
// std::any_cast, a reserve beyond max_size), so the mapping from standard exception type to
// message is tested along with the application's own error types; runtime_error, length_error and
// a thrown int show that unmatched kinds produce no message.
const ErrorCase errorCases[] = {
    {"vector index", [] { std::vector<int>(2).at(5); }, "An OutOfBounds exception has occured."},
    {"preference key", [] { PrefsDictionary().text(QStringLiteral("gNoSuchKey")); },
     "A KeyNotFound exception has occured."},
    {"nil object", [] { throw NilObjectError("no window"); }, "A NilObject exception has occured."},
    {"reference cast",
     [] {
         Base base;
         Base &ref = base;
         (void)dynamic_cast<Derived &>(ref);
     },
     "An IllegalCast exception has occured."},
    {"any cast", [] { (void)std::any_cast<int>(std::any(QString())); },
     "An IllegalCast exception has occured."},
    {"type mismatch", [] { throw TypeMismatchError("text for number"); },
     "A TypeMismatch exception has occured."},
    {"shell not running", [] { throw ShellNotRunningError("finder"); },
     "A ShellNotRunning exception has occured."},
    {"unsupported format", [] { throw UnsupportedFormatError("pict"); },
     "An UnsupportedFormat exception has occured."},
    {"memory", [] { throw std::bad_alloc(); }, "An OutOfMemory exception has occured."},
    {"regular expression", [] { std::regex("(unclosed"); }, "A RegEx exception has occured."},
    {"runtime error", [] { throw std::runtime_error("other"); }, nullptr},
    {"length error", [] { std::string().reserve(std::string().max_size() + 1); }, nullptr},
    {"not an exception class", [] { throw 42; }, nullptr},
};

// A control whose click, key and queued handlers each run the armed error part-way.
class Target : public QPushButton
{
public:
    Target()
    {
        // A click reaches handle through this connection, a key through keyPressEvent, and a
        // queued call through invokeMethod.
        connect(this, &QPushButton::clicked, this, [this] { handle(); });
    }
    void handle()
    {
        // reached counts entries and completed counts normal returns, so reached one above
        // completed shows the exception left mid-handler.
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
    EditorApps editorApps;
    AppContext context;
};

// Set by main before qExec, so every slot can use it.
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
    QTest::addColumn<int>("errorCase");
    for (int i = 0; i < int(std::size(errorCases)); ++i)
        QTest::newRow(errorCases[i].name) << i;
}

void TestLastResort::eachCategoryShowsItsMessageAndRunGoesOn()
{
    QFETCH(int, errorCase);
    const std::function<void()> thrower = errorCases[errorCase].raise;
    const QString message = QString::fromUtf8(errorCases[errorCase].message);

    Target target;
    target.show();
    QVERIFY(QTest::qWaitForWindowExposed(&target));
    // A row with no message expects the prompts to stay empty.
    const QStringList expected = message.isEmpty() ? QStringList() : QStringList{message};

    const std::function<void()> deliveries[] = {
        [&] { QTest::mouseClick(&target, Qt::LeftButton); },
        [&] { QTest::keyClick(&target, Qt::Key_A); },
        [&] {
            // The queued call runs only when processEvents dispatches it, so the exception has to
            // escape from event dispatch.
            QMetaObject::invokeMethod(
                &target, [&] { target.handle(); }, Qt::QueuedConnection);
            QCoreApplication::processEvents();
        },
    };
    for (const auto &deliver : deliveries) {
        seams->prompts.clear();
        // Counters and prompts are reset for each delivery kind, so each kind's single message is
        // counted on its own.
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
        // Still the same list: the clean second delivery adds no message.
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
    // The hook runs while each prompt is up and may send up to three more key presses.
    seams->prompts.onPrompt([&](const ScriptedPrompts::Request &) {
        if (nested++ < 3)
            QTest::keyClick(&target, Qt::Key_B);
    });
    QTest::keyClick(&target, Qt::Key_A);
    seams->prompts.onPrompt(nullptr);
    // Only one nested press gets in: its error arrives while the box is up, is dropped without a
    // prompt, so the hook is not called again and reached stops at 2.
    QCOMPARE(target.reached, 2);
    QCOMPARE(seams->prompts.messages(), QStringList{QStringLiteral("A NilObject exception has occured.")});

    // Once the box is gone, the next error is reported again.
    QTest::keyClick(&target, Qt::Key_C);
    // With the hook removed and the box gone, the key press fails again and a second message is
    // recorded.
    QCOMPARE(seams->prompts.messages().size(), 2);
}

int main(int argc, char *argv[])
{
    // The App is built first, since the widgets in the tests need an application object.
    App app(argc, argv);
    Seams shared;
    shared.context.prompts = &shared.prompts;
    shared.context.platform = &shared.platform;
    shared.context.prefsDict = &shared.prefs;
    shared.context.editorApps = &shared.editorApps;
    // The context points at the Seams fields, which live until qExec returns.
    app.setContext(shared.context);
    seams = &shared;
    TestLastResort test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_lastresort.moc"
