#pragma once

#include <QIconEngine>

// A plain picture painted at whatever size is asked, for machines whose icon theme
// has nothing to offer (headless ones have none at all), so every row still shows one.
class DrawnIcon : public QIconEngine
{
public:
    enum class Kind { Page, Folder, Application };

    explicit DrawnIcon(Kind kind) : m_kind(kind) {}
    static QIcon icon(Kind kind);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override { return new DrawnIcon(m_kind); }
    QString key() const override { return QStringLiteral("DrawnIcon"); }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;

private:
    Kind m_kind;
};
