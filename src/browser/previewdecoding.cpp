#include "browser/previewdecoding.h"

#include "themes/previewgeometry.h"

#include <QFileInfo>
#include <QImageReader>

namespace {

// Qt refuses pictures above 128 MB by default; a theme's photograph can be larger than
// that and is still a picture, not text. The bound stays, just higher.
class AllocationLimit
{
public:
    explicit AllocationLimit(int megabytes)
        : m_previous(QImageReader::allocationLimit())
    {
        if (m_previous != 0 && m_previous < megabytes)
            QImageReader::setAllocationLimit(megabytes);
    }
    ~AllocationLimit() { QImageReader::setAllocationLimit(m_previous); }

private:
    int m_previous;
};

} // namespace

namespace PreviewDecoding {

Decoded forSelectedRow(const QString &path, const QSize &shownIn)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    // A name says nothing: a ".png" holding text is not a picture, a picture with a
    // wrong suffix still is.
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    if (size.isValid() && reader.format() == "jpeg") {
        // The JPEG decoder shrinks by n/8 while decoding, which is far cheaper than
        // decoding whole and scaling; asking for an exact n/8 size avoids a second pass.
        const int longest = qMax(size.width(), size.height());
        const auto eighth = [&size](int n) {
            return QSize((size.width() * n + 7) / 8, (size.height() * n + 7) / 8);
        };
        int eighths = 8;
        if (longest > largestDecodedSide)
            eighths = qMax(1, 8 * largestDecodedSide / longest);
        if (!shownIn.isEmpty()) {
            const QSize fit = previewRect(shownIn, size).size();
            int filling = 1;
            while (filling < 8 &&
                   (eighth(filling).width() < fit.width() || eighth(filling).height() < fit.height()))
                ++filling;
            eighths = qMin(eighths, filling);
        }
        if (eighths < 8)
            reader.setScaledSize(eighth(eighths));
    }
    const AllocationLimit limit(512);
    Decoded decoded;
    decoded.picture = reader.read();
    if (!decoded.picture.isNull())
        decoded.realSize = size.isValid() ? size : decoded.picture.size();
    return decoded;
}

Decoded forCanvas(const QString &path, const QSize &canvasSize, qreal devicePixelRatio)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize real = reader.size();
    if (!real.isValid()) {
        QImage picture = reader.read();
        return {picture, picture.size()};
    }
    const QSize fit = previewRect(canvasSize, real).size();
    const QSize device = fit * devicePixelRatio;
    if (fit.isEmpty() || (device.width() >= real.width() && device.height() >= real.height()))
        return {reader.read(), real};
    // Only what is shown is decoded: a big preview costs the pixels of the canvas, not its own.
    reader.setScaledSize(device);
    QImage picture = reader.read();
    picture.setDevicePixelRatio(devicePixelRatio);
    return {picture, real};
}

} // namespace PreviewDecoding
