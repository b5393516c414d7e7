#include "shared/model/drukarka/pageimagedevice.h"

#include <QPageSize>

namespace {

std::shared_ptr<QImage> whitePage(int dpi, QPageLayout::Orientation orientation) {
    // The size a PDF writer gives the same page at this resolution.
    const QSize size = QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()).paintRectPixels(dpi).size();
    auto page = std::make_shared<QImage>(size, QImage::Format_RGB32);
    const int dotsPerMetre = qRound(dpi / 0.0254);
    page->setDotsPerMeterX(dotsPerMetre);
    page->setDotsPerMeterY(dotsPerMetre);
    page->fill(Qt::white);
    return page;
}

}  // namespace

PageImageDevice::PageImageDevice(int dpi, QPageLayout::Orientation orientation)
    : PageImageDevice(whitePage(dpi, orientation)) {}

PageImageDevice::PageImageDevice(std::shared_ptr<QImage> page) : PainterDevice(page), image_(*page) {}

// One page is all a screen shows: a next page starts on white paper.
void PageImageDevice::newPage() { image_.fill(Qt::white); }
