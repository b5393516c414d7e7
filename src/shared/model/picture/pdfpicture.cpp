#include "shared/model/picture/pdfpicture.h"

#include <QPainter>

namespace {

constexpr double pointsPerInch = 72.0;
constexpr double millimetresPerPoint = 25.4 / pointsPerInch;

}  // namespace

PdfPicture::PdfPicture(const QByteArray& file) : file_(file), page_(pdfmodule::entries().openPage(file)) {}

PdfPicture::~PdfPicture() = default;

void PdfPicture::draw(QPainter& painter, const QRectF& target) const {
    const QRect device = painter.combinedTransform().mapRect(target).toRect();
    if (device.isEmpty())
        return;
    const std::lock_guard lock(drawing_);
    painter.save();
    // Poppler sets a world transform of its own for the page, dropping ours: the
    // target's place goes into the viewport, which it leaves alone. Poppler's own
    // clip lets drawing outside a box that does not start at 0,0 through; ours
    // keeps the page to its target.
    painter.resetTransform();
    painter.setViewport(device);
    painter.setWindow(QRect(QPoint(0, 0), device.size()));
    painter.setClipRect(QRect(QPoint(0, 0), device.size()));
    // A PDF page is drawn on white paper; its own drawing leaves that out.
    painter.fillRect(QRect(QPoint(0, 0), device.size()), Qt::white);
    // The resolution that makes the page exactly as large as the target.
    const QSizeF points = page_->points();
    page_->render(painter, pointsPerInch * device.width() / points.width(),
                  pointsPerInch * device.height() / points.height());
    painter.restore();
}

Picture::NaturalSize PdfPicture::naturalSize() const { return {page_->points() * millimetresPerPoint, true}; }
