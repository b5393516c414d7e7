#pragma once

#include "shared/model/picture/picture.h"

#include <QByteArray>
#include <QImage>

// A JPEG or PNG picture, decoded once and stretched at every draw.
class RasterPicture final : public Picture {
public:
    enum Format { Jpeg, Png };

    // Throws LoadRefused for a broken, truncated or oversized picture; the size is
    // checked before anything is decoded.
    RasterPicture(const QByteArray& file, Format format);

    void draw(QPainter& painter, const QRectF& target) const override;
    NaturalSize naturalSize() const override { return {QSizeF(image_.size()), false}; }

private:
    QImage image_;
};
