/*
 * Builds the fixed-size Rename dialog, window-modal to its parent and a sheet on macOS, with a
 * prefilled name field, Cancel and OK. OK hands the target and the typed text to renameItem. Its
 * result either keeps the dialog open for correction, or closes it after emitting renamed when a
 * new path came back. Because of WA_DeleteOnClose, nothing may hold the dialog after it closes.
 */
#include "ui/renamedialog.h"

#include "themes/renameitem.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

RenameDialog::RenameDialog(Prompts &prompts, const QString &target, const QString &offeredName,
                           QWidget *parent)
    : QDialog(parent)
    , m_prompts(prompts)
    , m_target(target)
{
    setObjectName(QStringLiteral("renameDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
#ifdef Q_OS_MACOS
    setWindowFlag(Qt::Sheet);
#endif
    setWindowModality(Qt::WindowModal);
    setWindowTitle(tr("Rename"));
    setFixedSize(300, 124);

    m_promptLabel = new QLabel(tr("Enter new item name:"), this);
    m_promptLabel->setObjectName(QStringLiteral("promptLabel"));
    m_promptLabel->setGeometry(19, 25, 192, 20);

    m_nameField = new QLineEdit(this);
    m_nameField->setObjectName(QStringLiteral("nameField"));
    m_nameField->setGeometry(20, 49, 260, 22);
    m_nameField->setText(offeredName);
    // With the whole name selected, the first key typed replaces it.
    m_nameField->selectAll();
    m_nameField->setAccessibleName(QStringLiteral("New item name"));
    m_promptLabel->setBuddy(m_nameField);

    m_cancelButton = new QPushButton(tr("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(100, 83, 80, 20);
    // Cancel never becomes default on focus, so Return goes to OK.
    m_cancelButton->setAutoDefault(false);

    m_okButton = new QPushButton(tr("OK"), this);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setGeometry(192, 83, 80, 20);
    m_okButton->setDefault(true);

    setTabOrder(m_nameField, m_cancelButton);
    setTabOrder(m_cancelButton, m_okButton);
    m_nameField->setFocus();

    connect(m_okButton, &QPushButton::clicked, this, &RenameDialog::tryRename);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void RenameDialog::tryRename()
{
    const RenameResult result = renameItem(m_prompts, m_target, m_nameField->text());
    if (!result.closeDialog) {
        // Stay with the typed text so the user can correct it.
        m_nameField->setFocus();
        return;
    }
    // A result that closes without a new path ends the dialog without the signal.
    if (!result.newPath.isEmpty())
        Q_EMIT renamed(m_target, result.newPath, result.newName);
    accept();
}
