#pragma once

#include <QHash>
#include <QIconEngine>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// An icon made of resource pictures, each a size of the same picture, that reads a picture only
// when it is about to be shown and only the one whose size fits: a toolbar at ratio 1 never
// decodes its "@2x" pictures, a window icon the desktop never asks for is never decoded at all.
// Like Qt's own icons it takes the smallest picture at least as large as asked (else the
// largest), scales it down to fit, and lets the style make the other modes from it.
class ResourceIconEngine : public QIconEngine
{
public:
    // Paths of pictures that do not exist, or that cannot be read, are left out.
    explicit ResourceIconEngine(const QStringList &paths);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    bool isNull() override;
    QIconEngine *clone() const override { return new ResourceIconEngine(*this); }
    QString key() const override { return QStringLiteral("ResourceIconEngine"); }

private:
    struct Picture
    {
        QString path;
        QSize size;     // read from the file's header, without decoding it, on first need
        QPixmap pixmap; // decoded on first use
    };

    // Drops the pictures whose header cannot be read.
    void readSizes();
    Picture *bestFor(const QSize &size);

    QList<Picture> m_pictures;
    bool m_sizesRead = false;
    QHash<QString, QPixmap> m_made; // by size and mode
};
