/*
 * Gives the splitter handles that draw themselves: QSplitter calls createHandle for each handle,
 * which returns a SplitBarHandle with the splitter's orientation.
 */
#include "ui/splitbar.h"

#include <QPainter>

namespace {

class SplitBarHandle : public QSplitterHandle
{
public:
    using QSplitterHandle::QSplitterHandle;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QRect area = rect();
        QLinearGradient shade(area.topLeft(), area.bottomLeft());
        shade.setColorAt(0, QColor(0xF3, 0xF5, 0xF8));
        shade.setColorAt(1, QColor(0xD9, 0xDE, 0xE5));
        painter.fillRect(area, shade);
        painter.setPen(QColor(0xA9, 0xB1, 0xBC));
        // Hairlines on the top and bottom edges set the strip off from both panes.
        painter.drawLine(area.topLeft(), area.topRight());
        painter.drawLine(area.bottomLeft(), area.bottomRight());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0x8A, 0x93, 0x9F));
        const QPointF middle = QRectF(area).center();
        // The grip: three dots of radius 1.3, spaced 6 pixels apart along the middle.
        for (int i = -1; i <= 1; ++i)
            painter.drawEllipse(middle + QPointF(i * 6.0, 0.0), 1.3, 1.3);
    }
};

} // namespace

QSplitterHandle *SplitBar::createHandle()
{
    return new SplitBarHandle(orientation(), this);
}
