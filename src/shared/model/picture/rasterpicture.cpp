#include "shared/model/picture/rasterpicture.h"

#include "shared/model/picture/loadfailure.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

constexpr qint64 maxSide = 30'000;
constexpr qint64 maxPixels = 60'000'000;

// Qt's decoder fills a cut-off JPEG with grey and calls it a success: the data
// must run from the start marker through a scan to the end marker.
bool wholeJpeg(const QByteArray& data) {
    const auto byte = [&](qsizetype at) { return static_cast<unsigned char>(data.at(at)); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return false;
    qsizetype pos = 2;
    while (pos + 4 <= data.size()) {
        if (byte(pos) != 0xFF)
            return false;
        const unsigned char marker = byte(pos + 1);
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        if (marker == 0xDA)
            return data.indexOf("\xFF\xD9", pos + 2) >= 0;
        pos += 2 + ((byte(pos + 2) << 8) | byte(pos + 3));
    }
    return false;
}

// A PNG runs from its signature to the end chunk; without it the decoder may
// hand back a half picture.
bool wholePng(const QByteArray& data) { return data.startsWith("\x89PNG\r\n\x1A\n") && data.lastIndexOf("IEND") > 8; }

}  // namespace

RasterPicture::RasterPicture(const QByteArray& file, Format format) {
    const LoadFailure broken = format == Jpeg ? LoadFailure::BrokenJpeg : LoadFailure::BrokenPng;
    if (format == Jpeg ? !wholeJpeg(file) : !wholePng(file))
        throw LoadRefused{broken};
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format == Jpeg ? "jpeg" : "png");
    const QSize size = reader.size();
    if (!size.isValid())
        throw LoadRefused{broken};
    if (size.width() > maxSide || size.height() > maxSide || qint64(size.width()) * size.height() > maxPixels)
        throw LoadRefused{LoadFailure::ImageTooLarge};
    image_ = reader.read();
    if (image_.isNull())
        throw LoadRefused{broken};
}

void RasterPicture::draw(QPainter& painter, const QRectF& target) const {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    painter.restore();
}
