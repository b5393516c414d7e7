/*
 * Checks an SVG's references before Qt SVG parses it, then keeps the one loaded renderer for every
 * draw.
 */
#include "shared/model/picture/svgpicture.h"

#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/svgreferences.h"

#include <QPainter>
#include <QSvgRenderer>

SvgPicture::SvgPicture(const QByteArray& file) {
    switch (svgreferences::check(file)) {
    case svgreferences::Verdict::OutsideReference: throw LoadRefused{LoadFailure::OutsideReference};
    case svgreferences::Verdict::Broken: throw LoadRefused{LoadFailure::BrokenSvg};
    case svgreferences::Verdict::SelfContained: break;
    }
    renderer_ = std::make_unique<QSvgRenderer>();
    // A drawing with an empty default size is refused too, so naturalSize has a real size to
    // report.
    if (!renderer_->load(file) || !renderer_->isValid() || renderer_->defaultSize().isEmpty())
        throw LoadRefused{LoadFailure::BrokenSvg};
}

// Defined here because unique_ptr needs the complete QSvgRenderer, which the header only
// forward-declares.
SvgPicture::~SvgPicture() = default;

void SvgPicture::draw(QPainter& painter, const QRectF& target) const {
    if (target.isEmpty())
        return;
    // Threads drawing this picture take turns.
    const std::lock_guard lock(drawing_);
    painter.save();
    renderer_->render(&painter, target);
    painter.restore();
}

Picture::NaturalSize SvgPicture::naturalSize() const { return {QSizeF(renderer_->defaultSize()), false}; }
