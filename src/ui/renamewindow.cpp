/*
 * Builds a fixed-size Rename sheet, window-modal to its parent and a sheet on macOS, with the
 * label StaticText1, the field EditField1, PushButton2 for Cancel and PushButton1 for OK.
 * PushButton1_Action passes m_selectedFile and the typed text to renameItem. A result that does
 * not close keeps the window open with focus back in the field; one that closes emits renamed if a
 * new path came back, then accepts. The window deletes itself on close.
 */
#include "ui/renamewindow.h"

#include "themes/renameitem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

renameWindow::renameWindow(Prompts &prompts, const QString &selectedFile, const QString &offeredName,
                           QWidget *parent)
    : QDialog(parent), m_prompts(prompts), m_selectedFile(selectedFile)
{
    setObjectName(QStringLiteral("renameWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
#ifdef Q_OS_MACOS
    setWindowFlag(Qt::Sheet);
#endif
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Rename"));
    setFixedSize(300, 124);

    StaticText1 = new QLabel(tr("Enter new item name:"), this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    StaticText1->setGeometry(19, 25, 192, 20);

    EditField1 = new QLineEdit(this);
    EditField1->setObjectName(QStringLiteral("EditField1"));
    EditField1->setGeometry(20, 49, 260, 22);
    EditField1->setText(offeredName);
    // Selecting the offered name lets the first key typed replace it.
    EditField1->selectAll();
    EditField1->setAccessibleName(QStringLiteral("New item name"));
    StaticText1->setBuddy(EditField1);

    PushButton2 = new QPushButton(tr("Cancel"), this);
    PushButton2->setObjectName(QStringLiteral("PushButton2"));
    PushButton2->setGeometry(100, 83, 80, 20);
    // PushButton2 never becomes default on focus, so Return reaches PushButton1.
    PushButton2->setAutoDefault(false);

    PushButton1 = new QPushButton(tr("OK"), this);
    PushButton1->setObjectName(QStringLiteral("PushButton1"));
    PushButton1->setGeometry(192, 83, 80, 20);
    PushButton1->setDefault(true);

    setTabOrder(EditField1, PushButton2);
    setTabOrder(PushButton2, PushButton1);
    EditField1->setFocus();

    connect(PushButton1, &QPushButton::clicked, this, &renameWindow::PushButton1_Action);
    connect(PushButton2, &QPushButton::clicked, this, &renameWindow::PushButton2_Action);
}

void renameWindow::PushButton1_Action()
{
    const RenameResult result = renameItem(m_prompts, m_selectedFile, EditField1->text());
    if (!result.closeDialog) {
        // Stay with the typed text so the user can correct it.
        EditField1->setFocus();
        return;
    }
    // A close without a new path sends no renamed signal.
    if (!result.newPath.isEmpty())
        Q_EMIT renamed(m_selectedFile, result.newPath, result.newName);
    accept();
}

void renameWindow::PushButton2_Action()
{
    reject();
}
