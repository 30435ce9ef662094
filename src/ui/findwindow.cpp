/*
 * Builds the fixed-size modal Find window from absolutely placed public widgets and routes its
 * four buttons to the editor. PushButton1_Action sends EditField1's text to TextEditor::findText.
 * PushButton4_Action and PushButton2_Action go through closeForReplacing, which closes the window
 * only when both fields hold text, then call replaceText or replaceAllText. PushButton3_Action
 * rejects the window. Event_Open sets PushButton2's enabled state from the preferences, once in
 * the constructor and again on each show.
 */
#include "ui/findwindow.h"

#include "app/prefsdictionary.h"
#include "ui/texteditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The widget is made a child of parent, so Qt deletes it with the window; its object name lets it
// be found by name.
template<typename Widget>
Widget *place(QWidget *parent, const char *name, const QRect &geometry)
{
    auto *widget = new Widget(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &geometry)
{
    auto *push = place<QPushButton>(parent, name, geometry);
    push->setText(caption);
    // No button answers Return or Escape for the user.
    push->setAutoDefault(false);
    push->setDefault(false);
    return push;
}

} // namespace

findWindow::findWindow(TextEditor &editor, const PrefsDictionary &prefsDict, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_editor(editor)
    , m_prefsDict(prefsDict)
{
    setObjectName(QStringLiteral("findWindow"));
    setWindowTitle(QStringLiteral("Find"));
    // The size fits the absolute layout: the button column ends at x 394 (294 + 100), leaving 20
    // px on the right, and PushButton3 ends at y 129.
    setFixedSize(414, 152);
    setModal(true);

    StaticText1 = place<QLabel>(this, "StaticText1", QRect(19, 9, 100, 20));
    StaticText1->setText(QStringLiteral("Find"));
    EditField1 = place<QLineEdit>(this, "EditField1", QRect(20, 31, 255, 22));
    StaticText2 = place<QLabel>(this, "StaticText2", QRect(20, 54, 100, 20));
    StaticText2->setText(QStringLiteral("Replace With"));
    EditField2 = place<QLineEdit>(this, "EditField2", QRect(20, 76, 255, 22));
    PushButton1 = button(this, "PushButton1", QStringLiteral("Find"), QRect(294, 11, 100, 20));
    PushButton4 = button(this, "PushButton4", QStringLiteral("Replace"), QRect(294, 44, 100, 20));
    PushButton2 = button(this, "PushButton2", QStringLiteral("Replace All"), QRect(294, 77, 100, 20));
    PushButton3 = button(this, "PushButton3", QStringLiteral("Cancel"), QRect(294, 109, 100, 20));

    connect(PushButton1, &QPushButton::clicked, this, &findWindow::PushButton1_Action);
    connect(PushButton4, &QPushButton::clicked, this, &findWindow::PushButton4_Action);
    connect(PushButton2, &QPushButton::clicked, this, &findWindow::PushButton2_Action);
    connect(PushButton3, &QPushButton::clicked, this, &findWindow::PushButton3_Action);

    EditField1->setFocus();
    Event_Open();
}

void findWindow::showEvent(QShowEvent *event)
{
    // Runs on every show, so a preference changed after construction is applied before the window
    // appears.
    Event_Open();
    QDialog::showEvent(event);
}

void findWindow::Event_Open()
{
    // A missing key counts as not allowed, so PushButton2 stays disabled until the preference
    // exists and is set.
    PushButton2->setEnabled(m_prefsDict.hasKey(PrefKeys::allowReplaceAll) &&
                            m_prefsDict.flag(PrefKeys::allowReplaceAll));
}

void findWindow::PushButton1_Action()
{
    const QString s = EditField1->text();
    // An empty search does nothing and leaves the window open.
    if (s.isEmpty())
        return;
    accept();
    m_editor.findText(s);
}

bool findWindow::closeForReplacing(QString *find, QString *replacement)
{
    *find = EditField1->text();
    *replacement = EditField2->text();
    // Both fields are needed: an empty replacement must not delete text.
    if (find->isEmpty() || replacement->isEmpty())
        return false;
    accept();
    return true;
}

void findWindow::PushButton4_Action()
{
    QString find, replacement;
    // A false result leaves the window open with the user's text, and nothing is replaced.
    if (closeForReplacing(&find, &replacement))
        m_editor.replaceText(find, replacement);
}

void findWindow::PushButton2_Action()
{
    QString find, replacement;
    if (closeForReplacing(&find, &replacement))
        m_editor.replaceAllText(find, replacement);
}

void findWindow::PushButton3_Action()
{
    reject();
}
