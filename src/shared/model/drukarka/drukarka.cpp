/*
 * Works out a printer's scale and page size, then places text by millimetres. The metrics are
 * returned by value and handed back to PrintTextAtMm, so they must come from the same printer.
 */
#include "shared/model/drukarka/drukarka.h"

#include "shared/model/core/rounding.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/files/ioerror.h"

PrinterMetrics PreparePrinterMetrics(PageDevice& printer) {
    PrinterMetrics m;
    m.dpiX = printer.dpiX();
    m.dpiY = printer.dpiY();
    m.pageHeightPx = printer.printableHeight();
    m.pageWidthPx = printer.printableWidth();
    m.dotsPerMmX = roundHalfEven(m.dpiX / 25.0);
    m.dotsPerMmY = roundHalfEven(m.dpiY / 25.0);
    // Checked before the divisions below: 12 dpi gives 0.48, which rounds to 0.
    if (m.dotsPerMmX <= 0 || m.dotsPerMmY <= 0)
        throw AppError(QStringLiteral("Wybrana drukarka podaje rozdzielczość %1 x %2 dpi, zbyt małą do wydruku.")
                           .arg(m.dpiX)
                           .arg(m.dpiY));
    // At 12 dots per millimetre a height of 3508 pixels comes to 292.
    m.pageHeightMm = roundHalfEven(static_cast<double>(m.pageHeightPx) / m.dotsPerMmY);
    m.pageWidthMm = roundHalfEven(static_cast<double>(m.pageWidthPx) / m.dotsPerMmX);
    return m;
}

void PrintTextAtMm(PageDevice& printer, const PrinterMetrics& metrics, std::int32_t x, std::int32_t y,
                   const QString& text) {
    if (text.isEmpty())
        return;
    printer.textOut(x * metrics.dotsPerMmX, y * metrics.dotsPerMmY, text);
}
