/*
 * Measures a printer once and then places text on it by millimetres. The metrics live in one
 * shared static object, so PreparePrinterMetrics must run before PrintTextAtMm and again whenever
 * the printer changes.
 */
#include "drukarka/drukarka.h"

#include "core/rounding.h"
#include "drukarka/pagedevice.h"
#include "files/ioerror.h"

PrinterMetrics& printerMetrics() {
    static PrinterMetrics metrics;
    return metrics;
}

void PreparePrinterMetrics(PageDevice& printer) {
    PrinterMetrics& m = printerMetrics();
    m.dpiX = printer.dpiX();
    m.dpiY = printer.dpiY();
    m.pageHeightPx = printer.printableHeight();
    m.pageWidthPx = printer.printableWidth();
    // Whole dots per millimetre, counting 25 mm to the inch: 600 dpi gives 24.
    m.dotsPerMmX = roundHalfEven(m.dpiX / 25.0);
    m.dotsPerMmY = roundHalfEven(m.dpiY / 25.0);
    // Below 13 dpi the scale rounds to 0, which the page size divisions below cannot take.
    if (m.dotsPerMmX <= 0 || m.dotsPerMmY <= 0)
        throw AppError(QStringLiteral("Wybrana drukarka podaje rozdzielczość %1 x %2 dpi, zbyt małą do wydruku.")
                           .arg(m.dpiX)
                           .arg(m.dpiY));
    m.pageHeightMm = roundHalfEven(static_cast<double>(m.pageHeightPx) / m.dotsPerMmY);
    m.pageWidthMm = roundHalfEven(static_cast<double>(m.pageWidthPx) / m.dotsPerMmX);
}

void PrintTextAtMm(PageDevice& printer, std::int32_t x, std::int32_t y, const QString& text) {
    if (text.isEmpty())
        return;
    const PrinterMetrics& m = printerMetrics();
    printer.textOut(x * m.dotsPerMmX, y * m.dotsPerMmY, text);
}
