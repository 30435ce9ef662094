#pragma once

#include "fileops/copyrunner.h"

#include <QPointer>
#include <QWidget>

#include <chrono>

// Runs the copies of the main window's theme operations on a thread of their own, so the
// window keeps painting, while the operation that asked waits in an event loop of its own.
// A copy that takes longer than half a second shows a CopyProgressDialog, modal to the
// window, whose Cancel stops it. The application quitting stops it too; either way the copy
// clears away what it made before run() returns.
//
// Only the copy runs on the other thread: it touches no widget and asks nothing. Questions
// and messages stay with the operation, on the window's thread, before and after the copy.
class ProgressCopyRunner : public CopyRunner
{
public:
    static constexpr std::chrono::milliseconds delayBeforeDialog{500};

    explicit ProgressCopyRunner(QWidget *window);

    End run(const QString &itemName, const std::function<void(CopyProgress &)> &copy) override;

    // Makes every copy wait this long after each file (CopyProgress::setPauseAfterEachFile), so
    // tests can see a copy of a small fixture under way. Zero, the default, for every real run.
    void setPauseAfterEachFile(std::chrono::milliseconds pause) { m_pause = pause; }

private:
    QPointer<QWidget> m_window;
    std::chrono::milliseconds m_pause{0};
};
