#pragma once

#include <QString>

#include <cstdint>

class PageDevice;

// The printer's resolution as a millimetre grid of 1/25 inch, computed for each printout.
struct PrinterMetrics {
    std::int32_t dpiX = 0;
    std::int32_t dpiY = 0;
    std::int32_t pageHeightPx = 0;
    std::int32_t pageWidthPx = 0;
    std::int32_t dotsPerMmX = 0;
    std::int32_t dotsPerMmY = 0;
    std::int32_t pageHeightMm = 0;
    std::int32_t pageWidthMm = 0;
};

// Throws AppError for a printer of fewer than 13 dots per inch, whose grid would
// have no dots per millimetre.
PrinterMetrics PreparePrinterMetrics(PageDevice& printer);

// Draws the text with the canvas font, its top-left corner at the grid point.
void PrintTextAtMm(PageDevice& printer, const PrinterMetrics& metrics, std::int32_t x, std::int32_t y,
                   const QString& text);
