#include "shared/model/picture/rasterpicture.h"

#include "shared/model/picture/jpegscan.h"
#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/picturesize.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

namespace {

// A PNG runs from its signature to the end chunk; without it the decoder may
// hand back a half picture.
bool wholePng(const QByteArray& data) { return data.startsWith("\x89PNG\r\n\x1A\n") && data.lastIndexOf("IEND") > 8; }

}  // namespace

RasterPicture::RasterPicture(const QByteArray& file, Format format) {
    const LoadFailure broken = format == Jpeg ? LoadFailure::BrokenJpeg : LoadFailure::BrokenPng;
    if (format == Png && !wholePng(file))
        throw LoadRefused{broken};
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format == Jpeg ? "jpeg" : "png");
    const QSize size = reader.size();
    if (!size.isValid())
        throw LoadRefused{broken};
    if (!picturesize::fits(size.width(), size.height()))
        throw LoadRefused{LoadFailure::ImageTooLarge};
    if (format == Jpeg && !jpegScanComplete(file))
        throw LoadRefused{broken};
    // Qt's default allocation limit stops short of an A4 scan at 600 dpi; the
    // pixels were bounded above, at up to 16 bits a channel.
    reader.setAllocationLimit(int(picturesize::mostPixels * 8 / (1024 * 1024)) + 1);
    image_ = reader.read();
    if (image_.isNull())
        throw LoadRefused{broken};
    // Kept at 8 bits a channel: paper shows no more, and it halves the memory.
    if (image_.depth() > 32)
        image_.convertTo(image_.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

void RasterPicture::draw(QPainter& painter, const QRectF& target) const {
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image_);
    painter.restore();
}
