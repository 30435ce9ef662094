#include "ui/geometrysavingwindow.h"

#include "app/windowgeometrystore.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>

GeometrySavingWindow::GeometrySavingWindow(WindowGeometryStore *store, QWidget *parent)
    : QMainWindow(parent)
    , m_store(store)
{}

void GeometrySavingWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Showing again after a hide is not opening: the window keeps where it is.
    if (m_opened)
        return;
    m_opened = true;
    if (!windowTitle().isEmpty())
        restoreSavedGeometry();
    afterFirstShow();
}

void GeometrySavingWindow::closeEvent(QCloseEvent *event)
{
    if (!windowTitle().isEmpty())
        saveGeometryRecord();
    beforeClose();
    QMainWindow::closeEvent(event);
}

void GeometrySavingWindow::restoreSavedGeometry()
{
    if (!m_store)
        return;
    if (WindowGeometryRecord *record = m_store->find(windowTitle())) {
        setGeometry(usableGeometry(record->rect()));
        return;
    }
    // geometry() is the content area, which is what the records hold.
    const QRect present = geometry();
    m_store->add({windowTitle(), present.x(), present.y(), present.width(), present.height()});
}

void GeometrySavingWindow::saveGeometryRecord()
{
    if (!m_store)
        return;
    WindowGeometryRecord *record = m_store->find(windowTitle());
    if (!record)
        return;
    const QRect present = geometry();
    record->left = present.x();
    record->top = present.y();
    record->width = present.width();
    record->height = present.height();
    m_store->save();
}

// A record may come from a screen that is no longer attached, or from a file edited by
// hand: a window the user cannot reach, or that is smaller than its layout allows or larger
// than its screen, would be worse than one that moved.
QRect GeometrySavingWindow::usableGeometry(const QRect &saved) const
{
    // The screen that holds most of the window, or the primary one when none holds any.
    const QScreen *home = QGuiApplication::primaryScreen();
    qint64 largestOverlap = 0;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens) {
        const QRect overlap = screen->availableGeometry().intersected(saved);
        const qint64 area = qint64(overlap.width()) * overlap.height();
        if (area > largestOverlap) {
            largestOverlap = area;
            home = screen;
        }
    }
    if (!home)
        return QRect(saved.topLeft(), saved.size().expandedTo(minimumSize()));

    // The records hold the content area; the frame around it must fit on the screen too.
    const QMargins frame = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    const QRect available = home->availableGeometry().marginsRemoved(frame);
    const QSize bounded = saved.size().boundedTo(available.size());
    QRect rect(saved.topLeft(), bounded.expandedTo(minimumSize()));
    if (bounded != saved.size()) {
        // Cut down to its screen, it is put wholly on that screen as well.
        rect.moveLeft(
            qMax(available.left(), qMin(rect.left(), available.left() + available.width() - rect.width())));
        rect.moveTop(
            qMax(available.top(), qMin(rect.top(), available.top() + available.height() - rect.height())));
    }

    // Reachable means a piece large enough to grab lies on some screen.
    const QSize grip(qMin(rect.width(), 50), qMin(rect.height(), 50));
    for (const QScreen *screen : screens) {
        const QRect overlap = screen->availableGeometry().intersected(rect);
        if (overlap.width() >= grip.width() && overlap.height() >= grip.height())
            return rect;
    }
    // Centred; a window larger than the screen is put at the screen's top-left corner.
    rect.moveLeft(available.left() + qMax(0, (available.width() - rect.width()) / 2));
    rect.moveTop(available.top() + qMax(0, (available.height() - rect.height()) / 2));
    return rect;
}
