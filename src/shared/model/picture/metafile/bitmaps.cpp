/*
 * Decodes, keeps and paints the bitmaps of a metafile. readBitmap stores each decoded image in
 * bitmaps_ and leaves its address in the library's bitmap record; drawBitmap paints from that
 * address, and freeBitmap drops the image. The layer owns the images, so an address is good only
 * until freeBitmap is called for it.
 */
#include "shared/model/picture/metafile/devicelayer.h"

#include "shared/model/picture/metafile/dib.h"
#include "shared/model/picture/metafile/mapping.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>

namespace metafile {
namespace {

// Raster operations work only where the painter can read pixels back; elsewhere
// the nearest blend stands in, or plain copying.
std::optional<QPainter::CompositionMode> compositionFor(std::uint32_t rop, const QPaintEngine& engine) {
    // The blends agree with the bit operations for pure black and white: Multiply keeps the target
    // under white and blackens it under black, Lighten does the reverse of that with white
    // winning, and Difference inverts the target under white. Shades in between differ.
    const bool raster = engine.hasFeature(QPaintEngine::RasterOpModes);
    const bool blends = engine.hasFeature(QPaintEngine::BlendModes);
    switch (rop) {
    case SRCAND:
        if (raster)
            return QPainter::RasterOp_SourceAndDestination;
        return blends ? std::optional(QPainter::CompositionMode_Multiply) : std::nullopt;
    case SRCPAINT:
        if (raster)
            return QPainter::RasterOp_SourceOrDestination;
        return blends ? std::optional(QPainter::CompositionMode_Lighten) : std::nullopt;
    case SRCINVERT:
        if (raster)
            return QPainter::RasterOp_SourceXorDestination;
        return blends ? std::optional(QPainter::CompositionMode_Difference) : std::nullopt;
    default: return std::nullopt;
    }
}

}  // namespace

void DeviceLayer::readBitmap(wmfBMP_Read_t& read) {
    // Cleared first, so that every early return leaves a bitmap without an image, which drawBitmap
    // skips.
    read.bmp.data = nullptr;
    if (!read.buffer || read.length <= 0)
        return;
    std::optional<QImage> image =
        dib::decode(QByteArrayView(reinterpret_cast<const char*>(read.buffer), qsizetype(read.length)));
    if (!image)
        return;
    read.bmp.width = static_cast<std::uint16_t>(image->width());
    read.bmp.height = static_cast<std::uint16_t>(image->height());
    // Each image has its own allocation, so its address stays the same when bitmaps_ grows.
    bitmaps_.push_back(std::make_unique<QImage>(std::move(*image)));
    read.bmp.data = bitmaps_.back().get();
}

void DeviceLayer::freeBitmap(wmfBMP& bitmap) {
    const auto owned = std::find_if(bitmaps_.begin(), bitmaps_.end(),
                                    [&](const std::unique_ptr<QImage>& image) { return image.get() == bitmap.data; });
    if (owned != bitmaps_.end())
        bitmaps_.erase(owned);
    bitmap.data = nullptr;
}

// In a bitmap 100 rows high, a crop with y 10 and height 20 starts at row 100 - 10 - 20 = 70 from
// the top.
void DeviceLayer::drawBitmap(const wmfBMP_Draw_t& draw) {
    const auto* image = static_cast<const QImage*>(draw.bmp.data);
    const std::optional<QTransform> map = toTarget(*draw.dc);
    if (!painter_ || !image || !map)
        return;
    // The crop's y counts rows from the bottom of the bitmap.
    const QRect source = QRect(draw.crop.x, image->height() - draw.crop.y - draw.crop.h, draw.crop.w, draw.crop.h)
                             .intersected(image->rect());
    if (source.isEmpty())
        return;
    const QRectF device(QPointF(draw.pt.x, draw.pt.y),
                        QSizeF(draw.crop.w * draw.pixel_width, draw.crop.h * draw.pixel_height));
    painter_->save();
    if (draw.type == NOTSRCCOPY) {
        // The inversion works on a copy, because the stored bitmap may be drawn again.
        QImage inverted = image->copy(source);
        inverted.invertPixels();
        painter_->drawImage(map->mapRect(device), inverted);
    } else {
        if (const auto mode = compositionFor(draw.type, *painter_->paintEngine()))
            painter_->setCompositionMode(*mode);
        painter_->drawImage(map->mapRect(device), *image, source);
    }
    painter_->restore();
}

}  // namespace metafile
