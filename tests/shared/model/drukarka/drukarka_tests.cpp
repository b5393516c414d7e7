/*
 * Checks how a device's resolution becomes a whole number of dots per millimetre, and how
 * positions given in millimetres turn into pixels. PreparePrinterMetrics has to run first, since
 * PrintTextAtMm takes its result; the RecordingDevice keeps the drawn texts for comparison. Font
 * heights are tested apart, straight from points and dpi.
 */
#include "shared/model/drukarka/canvasfont.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/files/ioerror.h"
#include "tests/support/recordingdevice.h"

#include <gtest/gtest.h>

TEST(PrinterMetrics, GridOfOneTwentyFifthInch) {
    struct Case {
        int dpiX, dpiY, width, height;
        PrinterMetrics expected;
    };
    // Dots per millimetre are dpi / 25, rounded, and the page size is divided by that rounded
    // number: 720 / 25 = 28.8 gives 29, then 5760 / 29 = 198.6 gives 199. The expected values list
    // height before width.
    const Case cases[] = {
        {600, 600, 4960, 7016, {600, 600, 7016, 4960, 24, 24, 292, 207}},
        {300, 300, 2400, 3300, {300, 300, 3300, 2400, 12, 12, 275, 200}},
        {1200, 600, 9600, 6600, {1200, 600, 6600, 9600, 48, 24, 275, 200}},
        {720, 360, 5760, 3960, {720, 360, 3960, 5760, 29, 14, 283, 199}},
    };
    for (const Case& c : cases) {
        RecordingDevice device(c.dpiX, c.dpiY, c.width, c.height);
        const PrinterMetrics m = PreparePrinterMetrics(device);
        EXPECT_EQ(m.dotsPerMmX, c.expected.dotsPerMmX);
        EXPECT_EQ(m.dotsPerMmY, c.expected.dotsPerMmY);
        EXPECT_EQ(m.pageWidthMm, c.expected.pageWidthMm);
        EXPECT_EQ(m.pageHeightMm, c.expected.pageHeightMm);
        EXPECT_EQ(m.pageWidthPx, c.width);
        EXPECT_EQ(m.pageHeightPx, c.height);
    }
}

TEST(PrinterMetrics, TextGoesToTheGridPointAndEmptyTextDrawsNothing) {
    for (const auto& [dpi, x, y] : {std::tuple{300, 120, 192}, std::tuple{600, 240, 384}}) {
        RecordingDevice device(dpi, dpi, 2000, 3000);
        const PrinterMetrics m = PreparePrinterMetrics(device);
        PrintTextAtMm(device, m, 10, 16, QStringLiteral("tekst"));
        PrintTextAtMm(device, m, 10, 17, QString());
        ASSERT_EQ(device.texts().size(), 1u);
        EXPECT_EQ(device.texts()[0].at, QPoint(x, y));
    }
    RecordingDevice device(600, 600, 4960, 7016);
    const PrinterMetrics m = PreparePrinterMetrics(device);
    PrintTextAtMm(device, m, 83, 63, QStringLiteral("x"));
    // Negative positions are not clamped to the page: -2 * 24 = -48.
    PrintTextAtMm(device, m, -2, -1, QStringLiteral("y"));
    EXPECT_EQ(device.texts()[0].at, QPoint(1992, 1512));
    EXPECT_EQ(device.texts()[1].at, QPoint(-48, -24));
}

TEST(PrinterMetrics, OnUnequalResolutionsEachAxisTakesItsOwnDotsPerMillimetre) {
    struct Case {
        int dpiX, dpiY;
        QPoint at;  // of (10, 16) mm
    };
    // At 720 x 360 the grid is 29 by 14 dots, so (10, 16) lands on (290, 224).
    for (const Case& c : {Case{1200, 600, {480, 384}}, Case{600, 1200, {240, 768}}, Case{720, 360, {290, 224}}}) {
        RecordingDevice device(c.dpiX, c.dpiY, 4000, 4000);
        const PrinterMetrics metrics = PreparePrinterMetrics(device);
        PrintTextAtMm(device, metrics, 10, 16, QStringLiteral("tekst"));
        EXPECT_EQ(device.texts().at(0).at, c.at) << c.dpiX << " x " << c.dpiY;
    }
}

TEST(PrinterMetrics, APrinterBelowThirteenDpiIsRefusedNotDividedByZero) {
    // 12 / 25 = 0.48 rounds to 0 dots, which would then divide the page width; 13 / 25 = 0.52 is
    // the first to round to 1.
    RecordingDevice device(12, 600, 100, 100);
    EXPECT_THROW(PreparePrinterMetrics(device), AppError);
}

TEST(CanvasFont, PointsBecomeCharacterHeightsHalvesUp) {
    // The height is points * dpi / 72, negated: 48 * 600 / 72 = 400.
    EXPECT_EQ(characterHeightForPoints(48, 600), -400);
    EXPECT_EQ(characterHeightForPoints(26, 600), -217);  // 216.67
    EXPECT_EQ(characterHeightForPoints(3, 300), -13);    // 12.5 goes up here
    EXPECT_EQ(characterHeightForPoints(0, 600), 0);
}
