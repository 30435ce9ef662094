#include "ui/progresscopyrunner.h"

#include "fileops/copyprogress.h"
#include "ui/copyprogressdialog.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

ProgressCopyRunner::ProgressCopyRunner(QWidget *window)
    : m_window(window)
{}

CopyRunner::End ProgressCopyRunner::run(const QString &itemName,
                                        const std::function<void(CopyProgress &)> &copy)
{
    CopyProgress progress;
    progress.setPauseAfterEachFile(m_pause);
    std::atomic<bool> finished{false};
    const std::unique_ptr<QThread> worker(QThread::create([&] {
        copy(progress);
        finished.store(true);
    }));

    // `finished` is set before the thread's finished() is sent, and that reaches the loop only
    // while it runs: testing the flag before each exec() leaves no way to miss the end.
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();

    // A short copy is over before anything shows. The user's clicks and keys wait meanwhile,
    // so no other command can start on top of this one.
    QTimer dialogDelay;
    dialogDelay.setSingleShot(true);
    QObject::connect(&dialogDelay, &QTimer::timeout, &loop, &QEventLoop::quit);
    dialogDelay.start(delayBeforeDialog);
    if (!finished.load())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (!finished.load()) {
        CopyProgressDialog dialog(itemName, m_window);
        QObject::connect(&dialog, &CopyProgressDialog::cancelRequested, &loop,
                         [&progress] { progress.cancel(); });
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &dialog,
                         [&] { dialog.showProgress(progress.done(), progress.total()); });
        tick.start(std::chrono::milliseconds(100));
        dialog.showProgress(progress.done(), progress.total());
        dialog.show();
        if (!finished.load())
            loop.exec();
    }

    // The loop also ends when the application quits under the copy: stop it and let it clear
    // away what it made before the program goes on to its end.
    if (!finished.load())
        progress.cancel();
    worker->wait();
    return progress.isCancelled() ? End::Cancelled : End::Finished;
}
