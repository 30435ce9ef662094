#include "startupprobe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <QFile>

#include <cstdio>
#include <ctime>

namespace {

// The largest resident set of this program so far. getrusage's ru_maxrss cannot tell: it also keeps
// the high-water mark of the process image replaced by exec, the benchmark's own, when the
// program was started the way posix_spawn starts it (sharing the parent's memory until exec).
long long peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

class Probe : public QObject
{
public:
    QByteArray mainWindow;
    std::function<void(QWidget *)> onShow;
    qint64 takenOut = 0;
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && onShow && watched->isWidgetType()) {
            onShow(static_cast<QWidget *>(watched));
        } else if (event->type() == QEvent::Paint && !painted && watched->objectName() == mainWindow) {
            painted = true;
            // Queued, so the moment is taken once this paint, children included, is over.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [this] {
                    timespec now{};
                    clock_gettime(CLOCK_MONOTONIC, &now);
                    std::printf("shown %lld %lld\n",
                                (long long)now.tv_sec * 1000000000 + now.tv_nsec - takenOut, peakKiB());
                    std::fflush(stdout);
                    QCoreApplication::quit();
                },
                Qt::QueuedConnection);
        }
        return false;
    }
};

Probe *probe()
{
    static Probe *made = new Probe;
    return made;
}

void install()
{
    QCoreApplication::instance()->installEventFilter(probe());
}

} // namespace

namespace StartupProbe {

void arm(const char *mainWindow, std::function<void(QWidget *)> onShow, std::chrono::nanoseconds takenOut)
{
    probe()->mainWindow = mainWindow;
    probe()->onShow = std::move(onShow);
    probe()->takenOut = takenOut.count();
    qAddPreRoutine(install);
}

} // namespace StartupProbe
