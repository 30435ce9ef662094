#pragma once

#include "update/versioncheck.h"

#include <QDialog>

#include <chrono>

struct AppContext;
class QLabel;
class QObject;
class QPushButton;

// Offers the download of a newer version the maker's server announced.
class NewVersionDialog : public QDialog
{
    Q_OBJECT

public:
    NewVersionDialog(AppContext &context, const QString &productName, QWidget *parent = nullptr);

    static QString message(const QString &productName);

    QLabel *messageLabel() const { return m_messageLabel; }
    QPushButton *downloadNowButton() const { return m_downloadNowButton; }
    QPushButton *downloadLaterButton() const { return m_downloadLaterButton; }

private:
    void openDownloadPage();

    AppContext &m_context;
    QLabel *m_messageLabel = nullptr;
    QPushButton *m_downloadNowButton = nullptr;
    QPushButton *m_downloadLaterButton = nullptr;
};

// Starts the one version check of this run; when the server offers a newer version
// the offer window is shown (modal, deleted when closed). The check belongs to
// `owner` and ends with it, so pass an object that outlives the splash window (the
// application object). The answer is the running check, for whoever wants to watch it;
// it deletes itself when finished.
VersionCheck *startVersionCheck(AppContext &context, QObject *owner,
                                std::chrono::milliseconds deadline = VersionCheck::defaultDeadline);
