/*
 * Prints a titled list of lines on a millimetre grid, as one document. PrintListing opens and
 * closes the document around printPages, which draws the title, then the lines, turning pages as
 * they fill. The font is state kept on the device, so it must be set before the text it is meant
 * for.
 */
#include "shared/model/drukarka/listing.h"

#include "shared/model/core/rounding.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/pagedevice.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::int32_t leftMm = 10;
constexpr std::int32_t firstLineMm = 5;
constexpr std::int32_t lineStepMm = 5;
constexpr std::int32_t titleGapMm = 10;
constexpr int linesPerPage = 51;
constexpr std::int32_t titleGrowth = 5;

void printPages(PageDevice& printer, const QString& title, const QStringList& lines, const FontChoice& font) {
    std::int32_t lineMm = firstLineMm;
    const PrinterMetrics metrics = PreparePrinterMetrics(printer);
    // Summed in 64 bits and capped, so a size near the 32-bit maximum cannot overflow.
    const std::int32_t titleSize = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{font.size} + titleGrowth, std::numeric_limits<std::int32_t>::max()));
    SetPrintFont(printer, metrics, font.name, titleSize);
    SetPrintBold(printer, 1);
    PrintTextAtMm(printer, metrics, leftMm, lineMm + 1, title);
    SetPrintBold(printer, 0);
    // Turning bold off clears the whole style, so the caller's own is put back for the lines.
    printer.font.style = font.style;
    SetPrintFont(printer, metrics, font.name, font.size);
    // The first line lands at 5 + 10 + 1 = 16 mm, the 51st at 16 + 50 * 5 = 266 mm.
    lineMm += titleGapMm;

    int onPage = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A full page is closed only when another line follows, so no blank sheet
        // comes out after a listing of exactly 51 lines.
        if (onPage == linesPerPage) {
            printer.newPage();
            onPage = 0;
            lineMm = firstLineMm;
        }
        PrintTextAtMm(printer, metrics, leftMm, lineMm + 1, lines.at(i));
        lineMm += lineStepMm;
        ++onPage;
    }
}

}  // namespace

void SetPrintFont(PageDevice& printer, const PrinterMetrics& metrics, const QString& face, std::int32_t size) {
    if (!face.isEmpty())
        printer.font.name = face;
    // Size 10 at 600 dpi gives 6000 / 72 = 83.33, stored as -83; the minus marks a character
    // height. The clamp keeps the result within 32 bits.
    const std::int64_t product = std::int64_t{size} * metrics.dpiY;
    constexpr double limit = std::numeric_limits<std::int32_t>::max();
    printer.font.height = -roundHalfEven(std::clamp(static_cast<double>(product) / 72.0, -limit, limit));
}

void SetPrintBold(PageDevice& printer, std::uint8_t flag) {
    if (flag == 1)
        printer.font.style = FontChoice::Bold;
    else if (flag == 0)
        printer.font.style = 0;
}

void PrintListing(PageDevice& printer, const QString& title, const QStringList& lines, const FontChoice& font) {
    printer.font.style = font.style;
    printer.font.color = font.color;
    printer.beginDocument();
    try {
        printPages(printer, title, lines, font);
    } catch (...) {
        printer.abortDocument();
        throw;
    }
    printer.endDocument();
}
