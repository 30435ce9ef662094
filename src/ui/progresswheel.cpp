/*
 * Draws a twelve-spoke indeterminate spinner and turns it only while the widget is shown. A timer
 * owned by the widget advances the step every 80 ms and asks for a repaint, and paintEvent then
 * draws each spoke fainter the further it lies behind that step. showEvent starts the timer and
 * hideEvent stops it, so isSpinning follows visibility.
 */
#include "ui/progresswheel.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int spokes = 12;
}

ProgressWheel::ProgressWheel(QWidget *parent)
    : QWidget(parent)
    , m_timer(new QTimer(this))
{
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % spokes;
        update();
    });
}

bool ProgressWheel::isSpinning() const
{
    return m_timer->isActive();
}

void ProgressWheel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = qMin(width(), height());
    painter.translate(width() / 2.0, height() / 2.0);
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < spokes; ++i) {
        // The spoke at the current step is darkest; the ones behind it fade out.
        const int age = (m_step - i + spokes) % spokes;
        QColor colour = ink;
        // Age 0 gives full opacity and age 11 gives 1.0 - 0.75 = 0.25, so the oldest spoke stays
        // faintly visible.
        colour.setAlphaF(1.0 - 0.75 * age / (spokes - 1));
        painter.setPen(QPen(colour, side / 9.0, Qt::SolidLine, Qt::RoundCap));
        painter.save();
        painter.rotate(360.0 * i / spokes);
        painter.drawLine(QPointF(0, -side * 0.22), QPointF(0, -side * 0.44));
        painter.restore();
    }
}

void ProgressWheel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_timer->start();
}

void ProgressWheel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer->stop();
}
