#pragma once

#include "picture/picture.h"

#include <QByteArray>
#include <QImage>

// A JPEG picture, decoded once and stretched at every draw.
class RasterPicture final : public Picture {
public:
    // Throws LoadRefused for a broken, truncated or oversized JPEG.
    explicit RasterPicture(const QByteArray& file);

    void draw(QPainter& painter, const QRectF& target) const override;

private:
    QImage image_;
};
