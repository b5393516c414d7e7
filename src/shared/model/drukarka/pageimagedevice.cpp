#include "shared/model/drukarka/pageimagedevice.h"

#include "shared/model/core/rounding.h"

#include <QPageSize>

#include <algorithm>

namespace {

// The PDF's page in whole steps of the 1/25 inch grid, as its resolution gives them.
constexpr int pdfDpi = 600;
constexpr int gridPerInch = 25;

int gridSteps(int pdfPixels) { return roundHalfEven(static_cast<double>(pdfPixels) / (pdfDpi / gridPerInch)); }

std::shared_ptr<QImage> whitePage(int dpi, QPageLayout::Orientation orientation) {
    const QSize pdf = QPageLayout(QPageSize(QPageSize::A4), orientation, QMarginsF()).paintRectPixels(pdfDpi).size();
    const int dotsPerStep = std::max(1, dpi / gridPerInch);
    const QSize size(gridSteps(pdf.width()) * dotsPerStep, gridSteps(pdf.height()) * dotsPerStep);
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
