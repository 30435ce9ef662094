/*
 * Builds the fixed-layout preferences window. It has six application rows, each with a bold title,
 * an icon canvas, a read-only field and a Select button, plus the RapidWeaver location with its
 * Locate button, and an OK button. Each `Row` entry pairs a row's canvas and field with a
 * `Globals` member pointer and its `prefsDict` keys, so one set of methods serves all six rows.
 * `showRow` fills a row from the globals, `chooseApplication` stores a pick in both places and
 * redraws, and `showApplication` draws the icon and name. The constructor must fill `m_rows`
 * before `Event_Open` reads it.
 */
#include "ui/prefswindow.h"

#include "app/rwlocation.h"

#include "app/appcontext.h"
#include "app/globals.h"
#include "app/prefsdictionary.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/filetypesets.h"
#include "ui/labels.h"

#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>

namespace {

// Every row title and the RapidWeaver heading are made bold; only the location text below the
// heading is plain.
QLabel *makeLabel(QWidget *parent, const char *name, const QRect &geometry, const QString &text, bool bold)
{
    QLabel *label = Labels::plain(parent, QLatin1String(name), text);
    label->setGeometry(geometry);
    if (bold)
        Labels::setBold(label);
    return label;
}

// Top-left alignment matches `showApplication`, which draws the icon at the picture's top-left, so
// the icon sits in the canvas's corner instead of being centred.
QLabel *makeCanvas(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *canvas = new QLabel(parent);
    canvas->setObjectName(QLatin1String(name));
    canvas->setGeometry(geometry);
    canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return canvas;
}

// Read-only, so a row's text changes only through its Select button, by way of `showApplication`
// or `showRow`.
QLineEdit *makeField(QWidget *parent, const char *name, const QRect &geometry, const QString &text)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(geometry);
    field->setReadOnly(true);
    field->setText(text);
    return field;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QRect &geometry, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    // Return belongs to "OK" alone, whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The static `QPointer` turns null once the window deletes itself on close, so the next call
// builds a fresh window. While one is open, later calls only bring it forward, and their `context`
// and `parent` go unused.
prefsWindow *prefsWindow::showPreferences(AppContext &context, QWidget *parent)
{
    static QPointer<prefsWindow> window;
    if (!window) {
        window = new prefsWindow(context, parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

prefsWindow::prefsWindow(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("prefsWindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    // There is no maximize button, because every control is placed by absolute geometry inside a
    // fixed size.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    // Application-modal: the program's other windows take no input until this one closes.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(715, 322);

    // `select` also begins each Select button's accessible name below, e.g. "Select CSS Editor".
    const QString select = QStringLiteral("Select");
    const QString textEdit = QStringLiteral("TextEdit");

    StaticText1 = makeLabel(this, "StaticText1", {70, 23, 287, 20}, QStringLiteral("Image Editor"), true);
    Canvas1 = makeCanvas(this, "Canvas1", {20, 38, 38, 36});
    EditField1 = makeField(this, "EditField1", {70, 45, 185, 22}, QStringLiteral("Preview"));
    PushButton1 = makeButton(this, "PushButton1", {267, 45, 80, 20}, select);

    StaticText6 = makeLabel(this, "StaticText6", {70, 86, 287, 20}, QStringLiteral("Default Text Editor"), true);
    Canvas6 = makeCanvas(this, "Canvas6", {20, 96, 38, 33});
    EditField6 = makeField(this, "EditField6", {70, 107, 185, 22}, QStringLiteral("Default Text Editor"));
    PushButton7 = makeButton(this, "PushButton7", {267, 106, 80, 20}, select);

    Separator2 = new QFrame(this);
    Separator2->setObjectName(QStringLiteral("Separator2"));
    Separator2->setGeometry(33, 147, 291, 1);
    Separator2->setFrameShape(QFrame::HLine);
    Separator2->setFrameShadow(QFrame::Sunken);

    StaticText8 = makeLabel(this, "StaticText8", {20, 153, 236, 20}, QStringLiteral("RapidWeaver Location"), true);
    StaticText7 = makeLabel(this, "StaticText7", {36, 177, 295, 33}, QStringLiteral("Not found"), false);
    StaticText7->setWordWrap(true);
    StaticText7->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PushButton8 = makeButton(this, "PushButton8", {66, 219, 224, 20}, QStringLiteral("Locate RapidWeaver"));

    StaticText2 = makeLabel(this, "StaticText2", {418, 24, 287, 20}, QStringLiteral("CSS Editor"), true);
    Canvas2 = makeCanvas(this, "Canvas2", {368, 34, 38, 33});
    EditField2 = makeField(this, "EditField2", {418, 45, 185, 22}, textEdit);
    PushButton3 = makeButton(this, "PushButton3", {615, 44, 80, 20}, select);

    StaticText4 = makeLabel(this, "StaticText4", {418, 88, 287, 20}, QStringLiteral("PLIST Editor"), true);
    Canvas4 = makeCanvas(this, "Canvas4", {368, 98, 38, 33});
    EditField4 = makeField(this, "EditField4", {418, 109, 185, 22}, textEdit);
    PushButton5 = makeButton(this, "PushButton5", {615, 108, 80, 20}, select);

    StaticText3 = makeLabel(this, "StaticText3", {418, 153, 287, 20}, QStringLiteral("HTML Editor"), true);
    Canvas3 = makeCanvas(this, "Canvas3", {368, 163, 38, 33});
    EditField3 = makeField(this, "EditField3", {418, 174, 185, 22}, textEdit);
    PushButton4 = makeButton(this, "PushButton4", {615, 173, 80, 20}, select);

    StaticText5 = makeLabel(this, "StaticText5", {418, 219, 287, 20}, QStringLiteral("JAVA Editor"), true);
    Canvas5 = makeCanvas(this, "Canvas5", {368, 229, 38, 33});
    EditField5 = makeField(this, "EditField5", {418, 240, 185, 22}, textEdit);
    PushButton6 = makeButton(this, "PushButton6", {615, 239, 80, 20}, select);

    // A screen reader names each field and "Select" button after the row's title.
    const struct
    {
        QLabel *title;
        QLineEdit *field;
        QPushButton *select;
    } rows[] = {{StaticText1, EditField1, PushButton1}, {StaticText6, EditField6, PushButton7},
                {StaticText2, EditField2, PushButton3}, {StaticText4, EditField4, PushButton5},
                {StaticText3, EditField3, PushButton4}, {StaticText5, EditField5, PushButton6}};
    // Runs after every title has its text, because the accessible names are copied from the titles
    // at this point.
    for (const auto &row : rows) {
        row.title->setBuddy(row.field);
        row.field->setAccessibleName(row.title->text());
        row.select->setAccessibleName(select + QLatin1Char(' ') + row.title->text());
    }

    PushButton2 = makeButton(this, "PushButton2", {615, 282, 80, 20}, QStringLiteral("OK"));
    PushButton2->setAutoDefault(true);
    PushButton2->setDefault(true);

    // The order here is the index the PushButtonN_Action handlers use. Button numbers do not
    // follow it: PushButton7 chooses for row 1, the text editor. Only the picture row has two
    // keys, so both hold the same path after a choice.
    m_rows = {
        {Canvas1,
         EditField1,
         &Globals::gImageEditor,
         {PrefKeys::imageAppPath, PrefKeys::imageAppPathCopy},
         QStringLiteral("Select an Image Viewer/Editor application")},
        {Canvas6,
         EditField6,
         &Globals::gTextEditor,
         {PrefKeys::textEditorPath},
         QStringLiteral("Select a text editing application")},
        {Canvas2,
         EditField2,
         &Globals::gCssEditor,
         {PrefKeys::cssEditorPath},
         QStringLiteral("Select a css editing application")},
        {Canvas4,
         EditField4,
         &Globals::gPlistEditor,
         {PrefKeys::plistEditorPath},
         QStringLiteral("Select a plist editing application")},
        {Canvas3,
         EditField3,
         &Globals::gHtmlEditor,
         {PrefKeys::htmlEditorPath},
         QStringLiteral("Select a html editing application")},
        {Canvas5,
         EditField5,
         &Globals::gJavaEditor,
         {PrefKeys::javaScriptEditorPath},
         QStringLiteral("Select a javascript editing application")},
    };

    connect(PushButton1, &QPushButton::clicked, this, &prefsWindow::PushButton1_Action);
    connect(PushButton7, &QPushButton::clicked, this, &prefsWindow::PushButton7_Action);
    connect(PushButton3, &QPushButton::clicked, this, &prefsWindow::PushButton3_Action);
    connect(PushButton5, &QPushButton::clicked, this, &prefsWindow::PushButton5_Action);
    connect(PushButton4, &QPushButton::clicked, this, &prefsWindow::PushButton4_Action);
    connect(PushButton6, &QPushButton::clicked, this, &prefsWindow::PushButton6_Action);
    connect(PushButton8, &QPushButton::clicked, this, &prefsWindow::PushButton8_Action);
    connect(PushButton2, &QPushButton::clicked, this, &prefsWindow::PushButton2_Action);

    // Both read state that must already be in place: the rows read the globals through `m_rows`,
    // and the location label reads `prefsDict`.
    Event_Open();
    StaticText7_Open();
}

void prefsWindow::Event_Open()
{
    // Fills every row from the current globals. It is called only from the constructor.
    for (const Row &row : qAsConst(m_rows))
        showRow(row);
}

void prefsWindow::showRow(const Row &row)
{
    // Reads the row's own member of `Globals` through its member pointer, e.g. `gCssEditor` for
    // the CSS row.
    const QString application = m_context.globals->*row.global;
    if (!application.isEmpty()) {
        // A chosen application that has gone keeps the row's first text and no icon.
        if (QFileInfo::exists(application))
            showApplication(row, application);
        return;
    }
    // Nothing chosen: the row shows what will open its files instead, the text editor (which
    // start-up set to the desktop's default), without storing it as the row's choice. Pictures
    // have no such stand-in.
    if (row.global == &Globals::gImageEditor)
        return;
    const QString textEditor = m_context.globals->gTextEditor;
    // The text editor row reaches here only when `gTextEditor` is empty, so it always falls
    // through to the message below.
    if (!textEditor.isEmpty() && QFileInfo::exists(textEditor)) {
        showApplication(row, textEditor);
        return;
    }
    // Removes any icon an earlier call drew, since `chooseApplication` also calls `showRow`, not
    // just the opening.
    row.canvas->clear();
    row.field->setText(QStringLiteral("No default text editor"));
    // Cursor at 0 keeps the start of a long text in view in the 185-pixel field.
    row.field->setCursorPosition(0);
}

void prefsWindow::StaticText7_Open()
{
    const QString location = m_context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    // The tooltip carries the whole path, which can be longer than the two wrapped lines of the
    // label show. It is empty when no location is stored.
    StaticText7->setText(location.isEmpty() ? QStringLiteral("RapidWeaver not found.") : location);
    StaticText7->setToolTip(location);
}

void prefsWindow::showApplication(const Row &row, const QString &application)
{
    // The application's large icon at the top-left of an otherwise transparent 32 x 32 picture,
    // in the screen's own pixels so that it is sharp on a HiDPI screen.
    const qreal ratio = row.canvas->devicePixelRatioF();
    QImage picture(QSize(32, 32) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const QPixmap icon = m_context.platform->applicationIcon(application).pixmap(QSize(32, 32), ratio);
    // If the platform gives no icon, the picture stays fully transparent, but the name is still
    // shown.
    if (!icon.isNull()) {
        QPainter painter(&picture);
        // `boundedTo` stops an icon larger than 32 x 32 from drawing past the picture. A smaller
        // icon is drawn at its own size and is not stretched.
        painter.drawPixmap(QRect(QPoint(0, 0), icon.deviceIndependentSize().toSize().boundedTo(QSize(32, 32))), icon);
    }
    row.canvas->setPixmap(QPixmap::fromImage(picture));
    row.field->setText(m_context.platform->applicationDisplayName(application));
    row.field->setCursorPosition(0);
}

void prefsWindow::chooseApplication(const Row &row)
{
    FileRequest request;
    request.title = row.chooserTitle;
    request.startFolder = m_context.folders.applicationData;
    // Programs without a desktop entry have no telling name, hence the second filter.
    request.nameFilters = QStringList{FileTypeSets::application().nameFilter(), QStringLiteral("All files (*)")};
    const QString chosen = m_context.prompts->chooseOpenFile(request);
    // An empty result means nothing was chosen, so the stores, the globals and the window stay as
    // they were.
    if (chosen.isEmpty())
        return;
    // Stored as an absolute path, so the later `QFileInfo::exists` checks in `showRow` do not
    // depend on the working folder.
    const QString application = QFileInfo(chosen).absoluteFilePath();
    // Both stores are written before any redraw, because `showRow` in the loop below reads the
    // globals.
    for (const QString &key : row.keys)
        m_context.prefsDict->setText(key, application);
    m_context.globals->*row.global = application;
    showApplication(row, application);
    // A new text editor is also what the rows without an application of their own open with.
    for (const Row &other : qAsConst(m_rows)) {
        if ((m_context.globals->*other.global).isEmpty())
            showRow(other);
    }
}

void prefsWindow::PushButton1_Action()
{
    // Each handler passes its row to `chooseApplication` by its index in `m_rows`.
    chooseApplication(m_rows.at(0));
}

void prefsWindow::PushButton7_Action()
{
    chooseApplication(m_rows.at(1));
}

void prefsWindow::PushButton3_Action()
{
    chooseApplication(m_rows.at(2));
}

void prefsWindow::PushButton5_Action()
{
    chooseApplication(m_rows.at(3));
}

void prefsWindow::PushButton4_Action()
{
    chooseApplication(m_rows.at(4));
}

void prefsWindow::PushButton6_Action()
{
    chooseApplication(m_rows.at(5));
}

void prefsWindow::PushButton8_Action()
{
    Question question;
    question.message = QStringLiteral("Navigate to the location of the RapidWeaver application");
    question.actionButton = QStringLiteral("Locate RapidWeaver");
    question.cancelButton = QStringLiteral("Cancel");
    // Only the action answer goes on to the file chooser; any other answer leaves everything
    // unchanged.
    if (m_context.prompts->ask(question) != Answer::Action)
        return;
    const QString chosen = chooseRapidWeaver(*m_context.prompts);
    // An empty result, meaning nothing was chosen, keeps the stored location.
    if (chosen.isEmpty())
        return;
    // Only `prefsDict` holds the location, and the label is refreshed from it right after.
    m_context.prefsDict->setText(PrefKeys::rapidWeaverLocation, QFileInfo(chosen).absoluteFilePath());
    StaticText7_Open();
}

void prefsWindow::PushButton2_Action()
{
    // Nothing is saved here, since each choice was stored when it was made. On a window made by
    // `showPreferences`, closing also deletes it.
    close();
}
