/*
 * Places a diploma on a printer page and runs the print job. Layout units become whole millimetres
 * from the printer's metrics, while the template rectangle is computed in device pixels. The page
 * must be turned before the metrics are read, and the template drawn before the texts, or it would
 * cover them. A picture that fails does not cost the user the texts: its error travels back as a
 * value until the document has ended.
 */
#include "laurex/model/dyplom/diplomaprint.h"

#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/model/dyplom/templatepage.h"
#include "shared/model/core/rounding.h"
#include "shared/model/drukarka/canvasfont.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/pagedevice.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>

namespace diplomaprint {
namespace {

// Device positions are int; a grid point past this would not fit one, and a text
// there is far off any page anyway.
std::int32_t farthestMm(std::int32_t dotsPerMm) { return std::numeric_limits<std::int32_t>::max() / dotsPerMm; }

// Clamped before rounding, so the conversion cannot overflow. A half goes to the even neighbour:
// 52.5 gives 52, 53.5 gives 54.
std::int32_t onGrid(double mm, std::int32_t dotsPerMm) {
    const double limit = farthestMm(dotsPerMm);
    return roundHalfEven(std::clamp(mm, -limit, limit));
}

// Characters taller than this are far past any page; the limit keeps any stored
// size inside an int.
int characterHeight(std::int32_t points, int dpiY) {
    constexpr std::int64_t tallestPixels = 1'000'000;
    // At 600 dpi the limit is 1,000,000 × 72 / 600 = 120,000 points. The max keeps a zero dpi from
    // dividing by zero.
    const std::int64_t limit = tallestPixels * 72 / std::max(dpiY, 1);
    return characterHeightForPoints(static_cast<int>(std::clamp<std::int64_t>(points, -limit, limit)), dpiY);
}

int truncated(float value) {
    // The bounds are doubles because a float cannot hold the largest int exactly; it would round
    // up to a value that no longer fits.
    constexpr double lowest = std::numeric_limits<int>::min();
    constexpr double highest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp<double>(std::trunc(value), lowest, highest));
}

// The origin moves with the template margins; kept well inside an int so the far
// corner fits one too.
int templateOrigin(int marginSteps) {
    // Multiplied in 64 bits before clamping. Three steps give 36 pixels, and negative steps move
    // the template left or up.
    constexpr std::int64_t farthest = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{marginSteps} * templateMarginStep, -farthest, farthest));
}

// The font stays set on the printer, so this must run before the texts of each block.
void setBlockFont(PageDevice& printer, const PrinterMetrics& metrics, const BlockStyle& block) {
    printer.font.color = block.font.color;
    printer.font.name = block.font.name;
    printer.font.style = block.font.style;
    printer.font.height = characterHeight(block.font.size, metrics.dpiY);
}

void drawTemplate(PageDevice& printer, const Diploma& diploma, const Picture* picture) {
    if (!picture)
        return;
    const QPoint origin(templateOrigin(diploma.templateMargins.x()), templateOrigin(diploma.templateMargins.y()));
    // The margins shift the rectangle but never shrink it, so a moved template may run past the
    // printable area.
    const QSize size = templateSize(printer.printableWidth(), printer.printableHeight(), diploma.orientation);
    printer.stretchDraw(QRect(origin, size), *picture);
}

void placeTexts(PageDevice& printer, const PrinterMetrics& metrics, const Diploma& diploma) {
    const DiplomaState& state = diploma.state;
    const DiplomaTexts& texts = diploma.texts;

    setBlockFont(printer, metrics, state.header);
    const QPoint header = blockPositionMm(state.header, metrics, diploma.orientation);
    PrintTextAtMm(printer, metrics, header.x(), header.y(), texts.header);

    setBlockFont(printer, metrics, state.body);
    const QPoint body = blockPositionMm(state.body, metrics, diploma.orientation);
    // The line step follows the body's font size, so a larger font spreads the six lines further
    // apart.
    const std::int32_t step = previewlayout::lineStep(state.body.font.size);
    for (int k = 0; k < 6; ++k)
        PrintTextAtMm(printer, metrics, body.x(), bodyLineTopMm(body.y(), k, step, metrics), texts.bodyLines[k]);

    setBlockFont(printer, metrics, state.recipient);
    const QPoint recipient = blockPositionMm(state.recipient, metrics, diploma.orientation);
    PrintTextAtMm(printer, metrics, recipient.x(), recipient.y(), texts.recipient);
}

}  // namespace

// For 4800 × 6800 portrait, height 6800 asks for width 4808.08, which is too wide; width 4800 then
// gives height 6788.57, and the result is 4800 × 6788.
QSize templateSize(int printableWidth, int printableHeight, QPageLayout::Orientation orientation) {
    const bool landscape = orientation == QPageLayout::Landscape;
    float width = landscape ? 297.0f : 210.0f;
    float height = landscape ? 210.0f : 297.0f;
    const float ratio = width / height;
    // Compared as doubles: exact for any int, where an int made float may round.
    const double pageWidth = printableWidth;
    const double pageHeight = printableHeight;
    // Grows only when the page exceeds the A4 numbers both ways; otherwise the start size stays
    // and the two checks below shrink it.
    if (pageWidth > width && pageHeight > height) {
        height = static_cast<float>(printableHeight);
        width = height * ratio;
    }
    if (pageWidth < width) {
        width = static_cast<float>(printableWidth);
        height = width / ratio;
    }
    // Has to follow the width check, which may leave the height too large: on 100 × 100 portrait
    // it leaves 100 × 141.4, and this step makes it 70 × 100.
    if (pageHeight < height) {
        height = static_cast<float>(printableHeight);
        width = height * ratio;
    }
    return QSize(truncated(width), truncated(height));
}

QPoint blockPositionMm(const BlockStyle& block, const PrinterMetrics& metrics, QPageLayout::Orientation orientation) {
    // The grid turns with the page. Left 50 of 200 on a page 210 mm wide is 52.5, rounded to 52.
    const QSize full = templatepage::grid(orientation);
    return QPoint(onGrid(metrics.pageWidthMm * (block.left / double(full.width())), metrics.dotsPerMmX),
                  onGrid(metrics.pageHeightMm * (block.top / double(full.height())), metrics.dotsPerMmY));
}

PrinterMetrics preparePage(PageDevice& printer, const Diploma& diploma) {
    if (diploma.orientation == QPageLayout::Landscape)
        printer.turnToLandscape();
    return PreparePrinterMetrics(printer);
}

std::int32_t bodyLineTopMm(std::int32_t firstTopMm, int k, std::int32_t stepMm, const PrinterMetrics& metrics) {
    // The line top is computed in 64 bits and clamped before narrowing, so a huge stored size or
    // position cannot wrap round to a place on the page.
    const std::int64_t farthest = farthestMm(metrics.dotsPerMmY);
    return static_cast<std::int32_t>(
        std::clamp(previewlayout::bodyLineTop(firstTopMm, k, stepMm), -farthest, farthest));
}

std::exception_ptr drawPage(PageDevice& printer, const PrinterMetrics& metrics, const Diploma& diploma,
                            const Picture* picture) {
    std::exception_ptr pictureFailure;
    try {
        drawTemplate(printer, diploma, picture);
    } catch (...) {
        // Held instead of thrown, so that the texts below are still placed.
        pictureFailure = std::current_exception();
    }
    // Set for each page before its texts, since placeTexts does not touch it.
    printer.whiteTextBoxes = !diploma.transparentTexts;
    placeTexts(printer, metrics, diploma);
    return pictureFailure;
}

void print(PageDevice& printer, const Diploma& diploma, const Picture* picture) {
    // One set of metrics serves all copies, as the page is not turned again.
    const PrinterMetrics metrics = preparePage(printer, diploma);
    printer.beginDocument();
    std::exception_ptr pictureFailure;
    try {
        for (int copy = 0; copy < printer.copiesToDraw().count; ++copy) {
            // beginDocument already opens the first page, so only later copies ask for a new one.
            if (copy > 0)
                printer.newPage();
            // Each copy is drawn even after a picture failure, and the first failure is the one
            // kept.
            if (std::exception_ptr failure = drawPage(printer, metrics, diploma, picture); !pictureFailure)
                pictureFailure = failure;
        }
    } catch (...) {
        // Errors from placing texts or starting a page end up here, not picture errors, which
        // drawPage returns.
        printer.abortDocument();
        throw;
    }
    printer.endDocument();
    // Thrown only after endDocument, so the pages with their texts still go out.
    if (pictureFailure)
        std::rethrow_exception(pictureFailure);
}

}  // namespace diplomaprint
