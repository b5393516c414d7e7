#pragma once

#include "laurex/model/dyplom/diploma.h"
#include "shared/model/drukarka/drukarka.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <exception>

class PageDevice;
class Picture;

namespace diplomaprint {

// Device pixels per step of the template margins.
constexpr int templateMarginStep = 12;

// The largest rectangle of A4's proportions (210 to 297, or 297 to 210 on a
// landscape page) that fits the printable area: 32-bit floats compared exactly with
// the page size, the result truncated.
QSize templateSize(int printableWidth, int printableHeight,
                   QPageLayout::Orientation orientation = QPageLayout::Portrait);

// A block's layout position on paper, in millimetres of the grid: on a portrait
// page left 200 is the right edge of the printable width, top 280 the bottom edge
// of its height; on a landscape page 280 and 200.
QPoint blockPositionMm(const BlockStyle& block, const PrinterMetrics& metrics,
                       QPageLayout::Orientation orientation = QPageLayout::Portrait);

// Turns the page as the diploma's template lies, before the document begins, and
// reads the printer's metrics of that page.
PrinterMetrics preparePage(PageDevice& printer, const Diploma& diploma);

// Top of body line k (0 for the first): the step, rounded once, multiplied.
std::int32_t bodyLineTopMm(std::int32_t firstTopMm, int k, std::int32_t stepMm, const PrinterMetrics& metrics);

// One page of a begun document: the template stretched into its rectangle (no
// picture: texts only), then the header, the six body lines and the recipient
// line, each on a white box unless the diploma's texts are transparent. Every
// printout of a diploma draws its pages here. An error drawing the picture still
// places the texts and is handed back; an error placing a text is thrown. The
// metrics are the printer's own.
[[nodiscard]] std::exception_ptr drawPage(PageDevice& printer, const PrinterMetrics& metrics, const Diploma& diploma,
                                          const Picture* picture);

// A document of one page, one page per copy the printer leaves to the program, on
// the printer's own metrics. An error drawing the picture ends the document before
// it is passed on; an error placing a text aborts the document.
void print(PageDevice& printer, const Diploma& diploma, const Picture* picture);

}  // namespace diplomaprint
