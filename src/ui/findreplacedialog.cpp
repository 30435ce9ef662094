/*
 * Builds a fixed-size modal window of two labelled text fields and four buttons at absolute
 * positions, and turns the buttons into editor calls. Find passes the first field to
 * TextEditor::findText. Replace and Replace All go through closeForReplacing, which reads both
 * fields and closes the window only when neither is empty, then call replaceText or
 * replaceAllText. Cancel rejects the window. Whether Replace All is enabled is read from the
 * preferences at construction and again on each show.
 */
#include "ui/findreplacedialog.h"

#include "app/prefsdictionary.h"
#include "ui/texteditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Creates the widget as a child of parent, so Qt's parent ownership deletes it with the window;
// the object name lets it be looked up by name.
template<typename Widget> Widget *place(QWidget *parent, const char *name, const QRect &geometry)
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

FindReplaceDialog::FindReplaceDialog(TextEditor &editor, const PrefsDictionary &prefsDict, QWidget *parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint)
    , m_editor(editor)
    , m_prefsDict(prefsDict)
{
    setObjectName(QStringLiteral("findReplaceDialog"));
    setWindowTitle(QStringLiteral("Find"));
    // The size fits the absolute layout: the button column ends at x 394 (294 + 100), leaving 20
    // px on the right, and Cancel ends at y 129 (109 + 20).
    setFixedSize(414, 152);
    setModal(true);

    m_findLabel = place<QLabel>(this, "findLabel", QRect(19, 9, 100, 20));
    m_findLabel->setText(QStringLiteral("Find"));
    m_findField = place<QLineEdit>(this, "findField", QRect(20, 31, 255, 22));
    m_replaceLabel = place<QLabel>(this, "replaceLabel", QRect(20, 54, 100, 20));
    m_replaceLabel->setText(QStringLiteral("Replace With"));
    m_replaceField = place<QLineEdit>(this, "replaceField", QRect(20, 76, 255, 22));
    m_findButton = button(this, "findButton", QStringLiteral("Find"), QRect(294, 11, 100, 20));
    m_replaceButton = button(this, "replaceButton", QStringLiteral("Replace"), QRect(294, 44, 100, 20));
    m_replaceAllButton =
        button(this, "replaceAllButton", QStringLiteral("Replace All"), QRect(294, 77, 100, 20));
    m_cancelButton = button(this, "cancelButton", QStringLiteral("Cancel"), QRect(294, 109, 100, 20));

    connect(m_findButton, &QPushButton::clicked, this, &FindReplaceDialog::findFromStart);
    connect(m_replaceButton, &QPushButton::clicked, this, &FindReplaceDialog::replace);
    connect(m_replaceAllButton, &QPushButton::clicked, this, &FindReplaceDialog::replaceAll);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    m_findField->setFocus();
    updateReplaceAllEnabled();
}

void FindReplaceDialog::showEvent(QShowEvent *event)
{
    // Read again on every show, so a preference changed after construction decides the button
    // before the user sees it.
    updateReplaceAllEnabled();
    QDialog::showEvent(event);
}

void FindReplaceDialog::updateReplaceAllEnabled()
{
    // A missing key counts as not allowed, so Replace All stays disabled until the preference
    // exists and is set.
    m_replaceAllButton->setEnabled(m_prefsDict.hasKey(PrefKeys::allowReplaceAll) &&
                                   m_prefsDict.flag(PrefKeys::allowReplaceAll));
}

void FindReplaceDialog::findFromStart()
{
    const QString s = m_findField->text();
    // An empty search does nothing and leaves the window open with its fields as typed.
    if (s.isEmpty())
        return;
    accept();
    m_editor.findText(s);
}

bool FindReplaceDialog::closeForReplacing(QString *find, QString *replacement)
{
    *find = m_findField->text();
    *replacement = m_replaceField->text();
    // Both fields are needed: an empty replacement must not delete text.
    if (find->isEmpty() || replacement->isEmpty())
        return false;
    accept();
    return true;
}

void FindReplaceDialog::replace()
{
    QString find, replacement;
    // A false result leaves the window open and replaces nothing.
    if (closeForReplacing(&find, &replacement))
        m_editor.replaceText(find, replacement);
}

void FindReplaceDialog::replaceAll()
{
    QString find, replacement;
    if (closeForReplacing(&find, &replacement))
        m_editor.replaceAllText(find, replacement);
}
