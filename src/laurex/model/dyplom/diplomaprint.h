#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QPoint>
#include <QSize>

#include <cstdint>
#include <exception>

class PageDevice;
class Picture;
struct PrinterMetrics;

namespace diplomaprint {

// Device pixels per step of the template margins.
constexpr int templateMarginStep = 12;

// The largest rectangle of proportions 210 to 297 that fits the printable area:
// 32-bit floats compared exactly with the page size, the result truncated.
QSize templateSize(int printableWidth, int printableHeight);

// A block's layout position on paper, in millimetres of the grid: left 200 is the
// right edge of the printable width, top 280 the bottom edge of its height.
QPoint blockPositionMm(const BlockStyle& block, const PrinterMetrics& metrics);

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

// A document of one page, on the printer's own metrics. An error drawing the
// picture ends the document before it is passed on; an error placing a text aborts
// the document.
void print(PageDevice& printer, const Diploma& diploma, const Picture* picture);

}  // namespace diplomaprint
