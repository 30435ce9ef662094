/*
 * Builds the fixed-layout preferences window. It has six editor rows, each with a title, an
 * application icon, a read-only field and a Select button, plus a section showing the stored
 * application location and a button to locate it. The rows are described once in a static table
 * indexed by EditorKind. makeEditorRow turns an entry into widgets and an EditorRow that points at
 * the matching EditorApps member and lists the preference keys to write. Choosing an application
 * stores it at once under every key of its row and in EditorApps, then redraws the rows that fall
 * back to the text editor.
 */
#include "ui/preferencesdialog.h"

#include "app/appcontext.h"
#include "app/editorapps.h"
#include "app/prefsdictionary.h"
#include "app/rapidweaverlocation.h"
#include "platform/platformservices.h"
#include "platform/prompts.h"
#include "themes/filetypesets.h"
#include "ui/labels.h"
#include "ui/windowplacement.h"

#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace {

// Labels::plain builds the label; here it only gets its position and, when asked, a bold face.
QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &geometry, const QString &text, bool bold)
{
    QLabel *label = Labels::plain(parent, name, text);
    label->setGeometry(geometry);
    if (bold)
        Labels::setBold(label);
    return label;
}

QLabel *makeIconLabel(QWidget *parent, const QString &name, const QRect &geometry)
{
    auto *icon = new QLabel(parent);
    icon->setObjectName(name);
    icon->setGeometry(geometry);
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return icon;
}

// Fields are read-only, so a row's text changes only through its Select button or a redraw by
// showRow.
QLineEdit *makeField(QWidget *parent, const QString &name, const QRect &geometry, const QString &text)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setGeometry(geometry);
    field->setReadOnly(true);
    field->setText(text);
    return field;
}

QPushButton *makeButton(QWidget *parent, const QString &name, const QRect &geometry, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    // Return belongs to "OK" alone, whichever button has the focus.
    button->setAutoDefault(false);
    return button;
}

// Where each application row stands and what it keeps, in EditorKind order.
struct RowDescription
{
    const char *name; // its controls' object names start with it
    const char *title;
    const char *firstText; // the field's text until an application is shown
    QRect titleAt;
    QRect iconAt;
    QRect fieldAt;
    QRect buttonAt;
    // Pointer to the EditorApps member this row reads and writes, applied with ->* on the
    // context's EditorApps.
    QString EditorApps::*application;
    const QString *keys[2]; // the second may be null
    const char *chooserTitle;
};

// makeEditorRow indexes this table with the kind's integer value, so entries must stay in
// EditorKind order. The image row stores its path under two keys; every other row uses one.
const RowDescription rowDescriptions[] = {
    {"image",
     "Image Editor",
     "Preview",
     {70, 23, 287, 20},
     {20, 38, 38, 36},
     {70, 45, 185, 22},
     {267, 45, 80, 20},
     &EditorApps::image,
     {&PrefKeys::imageAppPath, &PrefKeys::imageAppPathCopy},
     "Select an Image Viewer/Editor application"},
    {"text",
     "Default Text Editor",
     "Default Text Editor",
     {70, 86, 287, 20},
     {20, 96, 38, 33},
     {70, 107, 185, 22},
     {267, 106, 80, 20},
     &EditorApps::text,
     {&PrefKeys::textEditorPath, nullptr},
     "Select a text editing application"},
    {"css",
     "CSS Editor",
     "TextEdit",
     {418, 24, 287, 20},
     {368, 34, 38, 33},
     {418, 45, 185, 22},
     {615, 44, 80, 20},
     &EditorApps::css,
     {&PrefKeys::cssEditorPath, nullptr},
     "Select a css editing application"},
    {"plist",
     "PLIST Editor",
     "TextEdit",
     {418, 88, 287, 20},
     {368, 98, 38, 33},
     {418, 109, 185, 22},
     {615, 108, 80, 20},
     &EditorApps::plist,
     {&PrefKeys::plistEditorPath, nullptr},
     "Select a plist editing application"},
    {"html",
     "HTML Editor",
     "TextEdit",
     {418, 153, 287, 20},
     {368, 163, 38, 33},
     {418, 174, 185, 22},
     {615, 173, 80, 20},
     &EditorApps::html,
     {&PrefKeys::htmlEditorPath, nullptr},
     "Select a html editing application"},
    {"javaScript",
     "JAVA Editor",
     "TextEdit",
     {418, 219, 287, 20},
     {368, 229, 38, 33},
     {418, 240, 185, 22},
     {615, 239, 80, 20},
     &EditorApps::javaScript,
     {&PrefKeys::javaScriptEditorPath, nullptr},
     "Select a javascript editing application"},
};

} // namespace

// The lambda captures context and parent by reference, so it can only build a dialog while this
// call runs.
PreferencesDialog *PreferencesDialog::showOrRaise(AppContext &context, QWidget *parent)
{
    return WindowPlacement::showOrRaise<PreferencesDialog>(
        [&] { return new PreferencesDialog(context, parent); });
}

PreferencesDialog::PreferencesDialog(AppContext &context, QWidget *parent)
    : QDialog(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(QStringLiteral("Preferences"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(715, 322);

    // Tab follows the order the controls are made in: down the left column, then the right.
    for (const EditorKind kind : {EditorKind::Image, EditorKind::Text})
        makeEditorRow(kind);
    makeRapidWeaverLocation();
    for (const EditorKind kind :
         {EditorKind::Css, EditorKind::Plist, EditorKind::Html, EditorKind::JavaScript})
        makeEditorRow(kind);

    // OK is made after every row, so it comes last in tab order. makeButton turned auto-default
    // off, so it is switched back on here before OK becomes the default.
    m_okButton = makeButton(this, QStringLiteral("okButton"), {615, 282, 80, 20}, QStringLiteral("OK"));
    m_okButton->setAutoDefault(true);
    m_okButton->setDefault(true);

    connect(m_locateRapidWeaverButton, &QPushButton::clicked, this, &PreferencesDialog::locateRapidWeaver);
    // OK only closes the window: each choice was already stored when it was made.
    connect(m_okButton, &QPushButton::clicked, this, &QWidget::close);

    // Both fills read widgets that the steps above created, so they must come last.
    showChosenApplications();
    showRapidWeaverLocation();
}

void PreferencesDialog::makeEditorRow(EditorKind kind)
{
    const RowDescription &described = rowDescriptions[static_cast<int>(kind)];
    const QString name = QLatin1String(described.name);
    const QString select = QStringLiteral("Select");
    // The Select lambda below keeps a reference to this element of m_rows, so it must stay at this
    // address for as long as the dialog exists.
    EditorRow &row = m_rows.at(static_cast<std::size_t>(kind));
    row.title = makeLabel(this, name + QStringLiteral("Title"), described.titleAt,
                          QString::fromUtf8(described.title), true);
    row.icon = makeIconLabel(this, name + QStringLiteral("Icon"), described.iconAt);
    row.field = makeField(this, name + QStringLiteral("Field"), described.fieldAt,
                          QString::fromUtf8(described.firstText));
    row.selectButton = makeButton(this, name + QStringLiteral("SelectButton"), described.buttonAt, select);
    row.application = described.application;
    // A null second key is skipped, so each text row ends with one key and the image row with two.
    for (const QString *key : described.keys) {
        if (key)
            row.keys.append(*key);
    }
    row.chooserTitle = QString::fromUtf8(described.chooserTitle);

    // A screen reader names the field and the "Select" button after the row's title.
    row.title->setBuddy(row.field);
    row.field->setAccessibleName(row.title->text());
    row.selectButton->setAccessibleName(select + QLatin1Char(' ') + row.title->text());
    connect(row.selectButton, &QPushButton::clicked, this, [this, &row] { chooseApplication(row); });
}

void PreferencesDialog::makeRapidWeaverLocation()
{
    auto *separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("separator"));
    separator->setGeometry(33, 147, 291, 1);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    makeLabel(this, QStringLiteral("rapidWeaverTitle"), {20, 153, 236, 20},
              QStringLiteral("RapidWeaver Location"), true);
    m_rapidWeaverLocationLabel = makeLabel(this, QStringLiteral("rapidWeaverLocationLabel"),
                                           {36, 177, 295, 33}, QStringLiteral("Not found"), false);
    // Word wrap and top alignment let a long path break onto further lines inside the label.
    m_rapidWeaverLocationLabel->setWordWrap(true);
    m_rapidWeaverLocationLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_locateRapidWeaverButton = makeButton(this, QStringLiteral("locateRapidWeaverButton"),
                                           {66, 219, 224, 20}, QStringLiteral("Locate RapidWeaver"));
}

void PreferencesDialog::showChosenApplications()
{
    // Rows are redrawn in EditorKind order from the current EditorApps values.
    for (const EditorRow &row : m_rows)
        showRow(row);
}

void PreferencesDialog::showRow(const EditorRow &row)
{
    // row.application selects the EditorApps member for this row, so this reads that row's own
    // choice; for the css row, the css member.
    const QString application = m_context.editorApps->*row.application;
    if (!application.isEmpty()) {
        // A chosen application that has gone keeps the row's first text and no icon.
        if (QFileInfo::exists(application))
            showApplication(row, application);
        return;
    }
    // Nothing chosen: the row shows what will open its files instead, the text editor (which
    // start-up set to the desktop's default), without storing it as the row's choice. Pictures
    // have no such stand-in.
    if (row.application == &EditorApps::image)
        return;
    const QString textEditor = m_context.editorApps->text;
    if (!textEditor.isEmpty() && QFileInfo::exists(textEditor)) {
        showApplication(row, textEditor);
        return;
    }
    // With no usable text editor either, the icon is cleared and the field says so. The cursor is
    // set to 0 so the text shows from its start.
    row.icon->clear();
    row.field->setText(QStringLiteral("No default text editor"));
    row.field->setCursorPosition(0);
}

void PreferencesDialog::showRapidWeaverLocation()
{
    const QString location = m_context.prefsDict->text(PrefKeys::rapidWeaverLocation);
    // An empty stored location shows a not-found message. Since the tooltip is the location
    // itself, it then has none.
    m_rapidWeaverLocationLabel->setText(location.isEmpty() ? QStringLiteral("RapidWeaver not found.")
                                                           : location);
    m_rapidWeaverLocationLabel->setToolTip(location);
}

void PreferencesDialog::showApplication(const EditorRow &row, const QString &application)
{
    // The application's large icon at the top-left of an otherwise transparent 32 x 32 picture,
    // in the screen's own pixels so that it is sharp on a HiDPI screen.
    const qreal ratio = row.icon->devicePixelRatioF();
    // With a ratio of 2 the image is 64 x 64 device pixels, but it counts as 32 x 32 once its
    // device pixel ratio is set.
    QImage picture(QSize(32, 32) * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    const QPixmap icon = m_context.platform->applicationIcon(application).pixmap(QSize(32, 32), ratio);
    // The icon keeps its own size up to 32 x 32, so a 16 x 16 icon fills only the top-left
    // quarter. A null icon leaves the whole picture transparent, and the name below is still
    // shown.
    if (!icon.isNull()) {
        QPainter painter(&picture);
        painter.drawPixmap(
            QRect(QPoint(0, 0), icon.deviceIndependentSize().toSize().boundedTo(QSize(32, 32))), icon);
    }
    row.icon->setPixmap(QPixmap::fromImage(picture));
    row.field->setText(m_context.platform->applicationDisplayName(application));
    // Position 0 shows the start of a name longer than the field.
    row.field->setCursorPosition(0);
}

void PreferencesDialog::chooseApplication(const EditorRow &row)
{
    FileRequest request;
    request.title = row.chooserTitle;
    request.startFolder = m_context.folders.applicationData;
    // Programs without a desktop entry have no telling name, hence the second filter.
    request.nameFilters =
        QStringList{FileTypeSets::application().nameFilter(), QStringLiteral("All files (*)")};
    const QString chosen = m_context.prompts->chooseOpenFile(request);
    // An empty answer means the chooser was dismissed: nothing is stored or redrawn.
    if (chosen.isEmpty())
        return;
    // The path is made absolute before it goes into every key of the row and into EditorApps.
    const QString application = QFileInfo(chosen).absoluteFilePath();
    for (const QString &key : row.keys)
        m_context.prefsDict->setText(key, application);
    m_context.editorApps->*row.application = application;
    showApplication(row, application);
    // A new text editor is also what the rows without an application of their own open with.
    for (const EditorRow &other : m_rows) {
        // The row just chosen is no longer empty and is skipped. An empty image row returns early
        // in showRow, so only empty rows that fall back to the text editor change.
        if ((m_context.editorApps->*other.application).isEmpty())
            showRow(other);
    }
}

void PreferencesDialog::locateRapidWeaver()
{
    Question question;
    question.message = QStringLiteral("Navigate to the location of the RapidWeaver application");
    question.actionButton = QStringLiteral("Locate RapidWeaver");
    question.cancelButton = QStringLiteral("Cancel");
    // Any answer other than the action button stops here, before a file chooser opens.
    if (m_context.prompts->ask(question) != Answer::Action)
        return;
    const QString chosen = chooseRapidWeaver(*m_context.prompts);
    // An empty answer leaves the stored location and the label as they were.
    if (chosen.isEmpty())
        return;
    // The label is then redrawn from the stored value, not from the chooser's answer.
    m_context.prefsDict->setText(PrefKeys::rapidWeaverLocation, QFileInfo(chosen).absoluteFilePath());
    showRapidWeaverLocation();
}
