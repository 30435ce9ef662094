/*
 * Small helpers that create plain-text QLabels and change an existing label's weight, size or text
 * colour in place.
 */
#include "ui/labels.h"

#include <QLabel>

namespace Labels {

QLabel *plain(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Without this, Qt's automatic format would render a tag-like string as rich text.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *centred(QWidget *parent, const QString &name, const QString &text, const QRect &geometry)
{
    QLabel *label = plain(parent, name, text);
    label->setAlignment(Qt::AlignCenter);
    label->setGeometry(geometry);
    return label;
}

void setBold(QLabel *label)
{
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
}

void setGrey(QLabel *label)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(0x4C, 0x4C, 0x4C));
    label->setPalette(palette);
}

void setSmallGrey(QLabel *label)
{
    QFont font = label->font();
    // A pixel size does not follow the point size setting; family and weight are kept.
    font.setPixelSize(11);
    label->setFont(font);
    setGrey(label);
}

} // namespace Labels
