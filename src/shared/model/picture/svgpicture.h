#pragma once

#include "shared/model/picture/picture.h"

#include <QByteArray>

#include <memory>
#include <mutex>

class QSvgRenderer;

// An SVG drawing, played by Qt SVG onto the painter at every draw: vectors on a
// printer or into a PDF. Only self-contained files are taken.
class SvgPicture final : public Picture {
public:
    // Throws LoadRefused for a broken file or one that reaches outside itself.
    explicit SvgPicture(const QByteArray& file);
    ~SvgPicture() override;

    void draw(QPainter& painter, const QRectF& target) const override;
    NaturalSize naturalSize() const override;

private:
    std::unique_ptr<QSvgRenderer> renderer_;
    // The renderer keeps its state while it draws.
    mutable std::mutex drawing_;
};
