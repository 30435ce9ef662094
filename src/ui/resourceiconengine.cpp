/*
 * Builds icons from picture files of one image at several sizes, reading only headers until a size
 * is drawn. readSizes runs once on first need, records each header's size and drops unreadable
 * files. bestFor picks the picture for a requested size, and actualSize scales that size down to
 * fit. pixmap decodes the chosen picture once, scales it, lets the style derive non-Normal modes
 * and caches the result by path, size and mode. paint asks pixmap for physical pixels.
 */
#include "ui/resourceiconengine.h"

#include "ui/resourcepicture.h"

#include <QApplication>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

ResourceIconEngine::ResourceIconEngine(const QStringList &paths)
{
    for (const QString &path : paths) {
        if (QFileInfo::exists(path))
            m_pictures.append({path, QSize(), QPixmap()});
    }
}

void ResourceIconEngine::readSizes()
{
    if (m_sizesRead)
        return;
    m_sizesRead = true;
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        QImageReader reader(it->path, QFileInfo(it->path).suffix().toLower().toLatin1());
        // With detection off, each file is read only as the format its lower-case suffix names; a
        // file whose content does not match gets an invalid size and is dropped.
        reader.setAutoDetectImageFormat(false);
        it->size = reader.size();
        // erase returns the next element, so the iterator advances by hand only for a kept
        // picture.
        it = it->size.isValid() ? it + 1 : m_pictures.erase(it);
    }
}

bool ResourceIconEngine::isNull()
{
    readSizes();
    return m_pictures.isEmpty();
}

ResourceIconEngine::Picture *ResourceIconEngine::bestFor(const QSize &size)
{
    readSizes();
    Picture *best = nullptr;
    for (Picture &picture : m_pictures) {
        const bool fits = picture.size.width() >= size.width() && picture.size.height() >= size.height();
        if (!best) {
            best = &picture;
            continue;
        }
        const bool bestFits = best->size.width() >= size.width() && best->size.height() >= size.height();
        const qint64 area = qint64(picture.size.width()) * picture.size.height();
        const qint64 bestArea = qint64(best->size.width()) * best->size.height();
        // Asked for 32x32 among 16x16, 32x32 and 64x64, both larger ones fit and 32x32 wins by its
        // smaller area; asked for 128x128, none fits and 64x64 wins as the largest.
        if (fits ? (!bestFits || area < bestArea) : (!bestFits && area > bestArea))
            best = &picture;
    }
    return best;
}

QSize ResourceIconEngine::actualSize(const QSize &size, QIcon::Mode, QIcon::State)
{
    const Picture *best = bestFor(size);
    if (!best)
        return QSize();
    QSize actual = best->size;
    // Only shrinking happens, keeping shape: 64x32 asked at 32x32 becomes 32x16, while 16x16 asked
    // at 32x32 stays 16x16.
    if (actual.width() > size.width() || actual.height() > size.height())
        actual.scale(size, Qt::KeepAspectRatio);
    return actual;
}

QList<QSize> ResourceIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    readSizes();
    QList<QSize> sizes;
    for (const Picture &picture : std::as_const(m_pictures))
        sizes.append(picture.size);
    return sizes;
}

QPixmap ResourceIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state)
{
    Picture *best = bestFor(size);
    if (!best)
        return QPixmap();
    const QSize actual = actualSize(size, mode, state);
    const QString key =
        QStringLiteral("%1 %2x%3 %4").arg(best->path).arg(actual.width()).arg(actual.height()).arg(int(mode));
    const auto made = m_made.constFind(key);
    if (made != m_made.constEnd())
        return *made;

    if (best->pixmap.isNull())
        best->pixmap = QPixmap::fromImage(readResourcePicture(best->path));
    QPixmap shown = best->pixmap;
    if (!shown.isNull() && shown.size() != actual)
        shown = shown.scaled(actual, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // generatedIconPixmap needs a QApplication, so under a plain QCoreApplication the other modes
    // get the Normal pixmap.
    if (!shown.isNull() && mode != QIcon::Normal &&
        qobject_cast<QApplication *>(QCoreApplication::instance())) {
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        if (!generated.isNull())
            shown = generated;
    }
    m_made.insert(key, shown);
    return shown;
}

void ResourceIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state)
{
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    // A 16x16 rect at ratio 2 asks for 32x32, and setting the ratio on the pixmap makes drawPixmap
    // fit it into the rect without enlarging it.
    QPixmap shown = pixmap(rect.size() * ratio, mode, state);
    shown.setDevicePixelRatio(ratio);
    painter->drawPixmap(rect, shown);
}
