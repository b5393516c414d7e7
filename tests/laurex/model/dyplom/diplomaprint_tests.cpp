/*
 * Checks how a diploma becomes a printed page: positions on a 200 by 280 layout grid are scaled to
 * the printable millimetres, rounded, and multiplied by the device's dots per millimetre, while
 * the template picture is fitted in pixels and drawn beneath the texts. The tests with a recording
 * device compare the calls it received. The PDF tests print to a real file and mostly read its
 * words and pixels back with poppler. Both go through the local print helper, which prepares the
 * page before printing and returns the metrics from which expected positions are worked out.
 */
#include "laurex/model/dyplom/diplomaprint.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/pdfwriterdevice.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/picture.h"
#include "tests/support/designfiles.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/poppler.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include <algorithm>
#include <limits>

namespace {

using Kind = RecordingDevice::Call::Kind;

// Draws nothing, because the recorded picture call and its rectangle are what these tests look at.
struct BlankPicture final : Picture {
    void draw(QPainter&, const QRectF&) const override {}
};

// Fails half-way through drawing, as a broken metafile would.
struct FailingPicture final : Picture {
    // The painter is left moved and shrunk when the error is thrown. Unless that is undone, the
    // texts drawn afterwards would land in the wrong place at a tenth of their size.
    void draw(QPainter& painter, const QRectF& target) const override {
        painter.translate(target.width() / 3, target.height() / 3);
        painter.scale(0.1, 0.1);
        throw AppError(QStringLiteral("Uszkodzony obraz wzoru."));
    }
};

std::vector<QPoint> textPositions(const RecordingDevice& device) {
    std::vector<QPoint> out;
    for (const auto& call : device.texts())
        out.push_back(call.at);
    return out;
}

// The editor's start layout with a text on every line.
Diploma startLayout() {
    // Each block is a font (name, points, colour, style) followed by left and top in grid steps.
    // Many expected numbers below derive from these values, so changing one here changes them too.
    Diploma page;
    page.state.header = {{"Times New Roman", 48, 0x000000FF, FontChoice::Bold}, 80, 60};
    page.state.body = {{"Arial", 26, 0xFF000008, FontChoice::Italic}, 50, 120};
    page.state.recipient = {{"Courier New", 26, 0x00FF0000, 0}, 50, 100};
    page.texts = {"Dyplom", "Kowalski", {"pierwsza", "druga", "trzecia", "czwarta", "piata", "szosta"}};
    return page;
}

// Only the millimetre sizes and dots are set; the pixel sizes keep their defaults. That is enough
// for blockPositionMm, but not for fitting a template.
PrinterMetrics metricsOf(std::int32_t widthMm, std::int32_t heightMm, std::int32_t dotsPerMm) {
    PrinterMetrics m;
    m.pageWidthMm = widthMm;
    m.pageHeightMm = heightMm;
    m.dotsPerMmX = m.dotsPerMmY = dotsPerMm;
    return m;
}

// The metrics are those of the prepared page, so for a landscape diploma they already describe the
// turned page.
PrinterMetrics print(PageDevice& printer, const Diploma& page, const Picture* picture = nullptr) {
    const PrinterMetrics metrics = diplomaprint::preparePage(printer, page);
    diplomaprint::print(printer, page, picture);
    return metrics;
}

// The printable area is the whole page: device pixels count from its corner.
std::unique_ptr<PdfWriterDevice> pdfPrinter(const QString& path) { return std::make_unique<PdfWriterDevice>(path); }

constexpr std::int32_t int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int32Min = std::numeric_limits<std::int32_t>::min();

}  // namespace

TEST(DiplomaPrint, TheTemplateIsTheLargest210By297RectangleThatFits) {
    struct Case {
        int width, height;
        QSize expected;
    };
    // The tighter side decides and the other is cut to whole pixels. 4960 wide gives 4960 × 297 /
    // 210 = 7014.86, so 7014; 200 high gives 200 × 210 / 297 = 141.4, so 141. An empty page gives
    // an empty template.
    for (const Case& c : {Case{4960, 7016, {4960, 7014}}, Case{200, 200, {141, 200}}, Case{250, 250, {176, 250}},
                          Case{6814, 4760, {3365, 4760}}, Case{210, 297, {210, 297}}, Case{0, 0, {0, 0}}}) {
        EXPECT_EQ(diplomaprint::templateSize(c.width, c.height), c.expected) << c.width << " x " << c.height;
    }
}

TEST(DiplomaPrint, LayoutPositionsMapOntoThePrintableMillimetres) {
    struct Case {
        std::int32_t left, top;
        QPoint mm;
    };
    // The millimetres of a 4960 by 7016 pixel page at 24 dots each: 206.7 and 292.3, rounded.
    const PrinterMetrics a4 = metricsOf(207, 292, 24);
    // Left is scaled by 207 / 200 and top by 292 / 280: 80 gives 82.8, so 83, and 60 gives 62.6,
    // so 63. Halves go to the even number: 100 gives 103.5, so 104, but 300 gives 310.5, so 310.
    // Positions off the page are kept, and only values whose device position would not fit 32 bits
    // are limited.
    const Case cases[] = {
        {80, 60, {83, 63}},
        {50, 120, {52, 125}},
        {50, 100, {52, 104}},
        {200, 280, {207, 292}},
        {-20, 300, {-21, 313}},
        {100, 35, {104, 36}},
        {300, 0, {310, 0}},                                       // halves go to the even neighbour
        {int32Max, int32Min, {int32Max / 24, -(int32Max / 24)}},  // kept where a device position fits
    };
    for (const Case& c : cases) {
        const BlockStyle block{{"Arial", 12, 0, 0}, c.left, c.top};
        EXPECT_EQ(diplomaprint::blockPositionMm(block, a4), c.mm) << c.left << ", " << c.top;
    }
}

TEST(DiplomaPrint, TheWorkedExamplePage) {
    RecordingDevice printer(600, 600, 4960, 7016);
    const BlankPicture picture;
    print(printer, startLayout(), &picture);

    // The picture must come before the texts, or it would cover them. The check also stops the
    // test early, so that the indexing below stays within the recorded calls.
    ASSERT_EQ(printer.kinds(),
              (std::vector<Kind>{Kind::Begin, Kind::Picture, Kind::Text, Kind::Text, Kind::Text, Kind::Text, Kind::Text,
                                 Kind::Text, Kind::Text, Kind::Text, Kind::End}));
    EXPECT_EQ(printer.calls[1].target, QRect(0, 0, 4960, 7014));
    const auto texts = printer.texts();
    // The recipient is printed last although it stands above the body on the page, at 2496 against
    // 3000.
    const QStringList order{"Dyplom", "pierwsza", "druga", "trzecia", "czwarta", "piata", "szosta", "Kowalski"};
    // Millimetres times 24: the header at 83 and 63 gives 1992 and 1512. The body starts at 125 ×
    // 24 = 3000 and goes down 15 mm, or 360 dots, a line.
    const std::vector<QPoint> at{{1992, 1512}, {1248, 3000}, {1248, 3360}, {1248, 3720},
                                 {1248, 4080}, {1248, 4440}, {1248, 4800}, {1248, 2496}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, order[i]);
        EXPECT_EQ(texts[i].at, at[i]) << order[i].toStdString();
    }
    const auto fontIs = [](const CanvasFont& font, const char* name, int height, int style, std::uint32_t color) {
        EXPECT_EQ(font.name, name);
        EXPECT_EQ(font.height, height);
        EXPECT_EQ(font.style, style);
        EXPECT_EQ(font.color, color);
    };
    // 48 points at 600 dpi are 48 × 600 / 72 = 400 dots. The minus sign asks for that character
    // height rather than a cell height.
    fontIs(texts[0].font, "Times New Roman", -400, FontChoice::Bold, 0x000000FF);
    for (std::size_t line = 1; line <= 6; ++line)
        fontIs(texts[line].font, "Arial", -217, FontChoice::Italic, 0xFF000008);  // 216.67
    fontIs(texts[7].font, "Courier New", -217, 0, 0x00FF0000);
}

TEST(DiplomaPrint, BodyLinesKeepTheirSlotsAtTheRoundedStepTimesTheLine) {
    struct Case {
        std::int32_t points, step;
    };
    for (const Case& c : {Case{12, 7}, Case{18, 11}, Case{26, 15}, Case{48, 28}}) {
        RecordingDevice printer(600, 600, 4960, 7016);
        Diploma page = startLayout();
        page.state.body.font.size = c.points;
        page.texts.bodyLines = {"jeden", "", "trzy", "", "", "szesc"};
        print(printer, page);
        const auto texts = printer.texts();
        ASSERT_EQ(texts.size(), 5u);
        EXPECT_EQ(texts[1].at.y(), 125 * 24) << c.points;
        EXPECT_EQ(texts[2].at.y(), (125 + 2 * c.step) * 24) << c.points;
        EXPECT_EQ(texts[3].at.y(), (125 + 5 * c.step) * 24) << c.points;
    }
}

TEST(DiplomaPrint, CharacterHeightsRoundHalvesUpAtTheVerticalResolution) {
    struct Case {
        int dpiY;
        std::int32_t points;
        int height;
    };
    // 3 points at 300 dpi are 12.5 dots and become 13; 15 points are 62.5 and become 63. The
    // horizontal resolution stays at 600, so a height worked out from the wrong axis would show in
    // the rows with another vertical one.
    for (const Case& c :
         {Case{300, 3, -13}, Case{300, 15, -63}, Case{600, 48, -400}, Case{1200, 26, -433}, Case{600, 0, 0}}) {
        RecordingDevice printer(600, c.dpiY, 4960, 7016);
        Diploma page = startLayout();
        page.state.header.font.size = c.points;
        print(printer, page);
        EXPECT_EQ(printer.texts().front().font.height, c.height) << c.points << " pt at " << c.dpiY;
    }
}

TEST(DiplomaPrint, OnUnequalResolutionsEveryBlockFollowsItsOwnAxis) {
    // Both pages come to 207 x 292 mm, as the worked example's.
    struct Case {
        int dpiX, dpiY, width, height;
        int dotsX, dotsY;
        int headerHeight, bodyHeight;  // 48 and 26 points
        QRect box;
    };
    // The template is fitted in pixels whatever the resolution. On 9920 by 7016 the height
    // decides, 7016 × 210 / 297 = 4960.8, cut to 4960; on 4960 by 14032 the width decides and
    // gives 7014. The margins {1, -2} move it by 12 and -24 pixels on both printers.
    const Case cases[] = {
        {1200, 600, 9920, 7016, 48, 24, -400, -217, {12, -24, 4960, 7016}},
        {600, 1200, 4960, 14032, 24, 48, -800, -433, {12, -24, 4960, 7014}},
    };
    const BlankPicture picture;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dpiX << " x " << c.dpiY);
        RecordingDevice printer(c.dpiX, c.dpiY, c.width, c.height);
        Diploma page = startLayout();
        // Three different colours, so that a block printed with another block's font is noticed.
        page.state.header.font.color = 0x00008000;
        page.state.body.font.color = 0x00C08040;
        page.state.recipient.font.color = 0x80000005;
        page.templateMargins = {1, -2};
        print(printer, page, &picture);

        EXPECT_EQ(printer.calls.at(1).target, c.box);
        const auto texts = printer.texts();
        ASSERT_EQ(texts.size(), 8u);
        // Each axis has its own dots per millimetre. The millimetres themselves are those of the
        // worked example, including the 15 mm body step.
        const auto device = [&](int xMm, int yMm) { return QPoint(xMm * c.dotsX, yMm * c.dotsY); };
        EXPECT_EQ(texts[0].at, device(83, 63));
        EXPECT_EQ(texts[0].font.height, c.headerHeight);
        EXPECT_EQ(texts[0].font.color, 0x00008000u);
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ(texts[1 + k].at, device(52, 125 + k * 15)) << "body line " << k + 1;
            EXPECT_EQ(texts[1 + k].font.height, c.bodyHeight);
            EXPECT_EQ(texts[1 + k].font.color, 0x00C08040u);
        }
        EXPECT_EQ(texts[7].at, device(52, 104));
        EXPECT_EQ(texts[7].font.height, c.bodyHeight);
        EXPECT_EQ(texts[7].font.color, 0x80000005u);
    }
}

TEST(DiplomaPrint, OnUnequalResolutionsTheFarthestTopsAreKeptOnTheVerticalGrid) {
    struct Case {
        int dpiX, dpiY, dotsY;
    };
    for (const Case& c : {Case{1200, 600, 24}, Case{600, 1200, 48}}) {
        SCOPED_TRACE(testing::Message() << c.dpiX << " x " << c.dpiY);
        RecordingDevice printer(c.dpiX, c.dpiY, 4960, 7016);
        Diploma page = startLayout();
        // Tops far beyond the page in both directions. Half the 32-bit range is also too far once
        // it is multiplied by the dots per millimetre.
        page.state.header.top = int32Min;
        page.state.body.top = int32Max;
        page.state.recipient.top = int32Max / 2;
        print(printer, page);
        const auto texts = printer.texts();
        ASSERT_EQ(texts.size(), 8u);
        // The largest whole number of millimetres whose dots still fit 32 bits: 2147483640 for 24
        // dots and 2147483616 for 48. The two differ, so a limit taken from the horizontal axis
        // would fail.
        const int lowest = int32Max / c.dotsY * c.dotsY;
        EXPECT_EQ(texts[0].at.y(), -lowest);
        // The body already stands at the limit, so the line steps may not push it further: all six
        // lines share one top instead of wrapping round to negative values.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(texts[1 + k].at.y(), lowest) << "body line " << k + 1;
        EXPECT_EQ(texts[7].at.y(), lowest);
    }
}

TEST(DiplomaPrint, TemplateMarginsMoveThePictureTwelveDevicePixelsAStep) {
    struct Case {
        QPoint margins;
        QRect target;
    };
    const BlankPicture picture;
    // A margin step is 12 pixels, so {-3, -2} gives -36 and -24. Extreme margins stop at half the
    // 32-bit range, which leaves room to add the picture's width and height without overflow.
    for (const Case& c : {Case{{1, 1}, {12, 12, 4960, 7014}}, Case{{-3, -2}, {-36, -24, 4960, 7014}},
                          Case{{int32Max, int32Min}, {int32Max / 2, -(int32Max / 2), 4960, 7014}}}) {
        RecordingDevice printer(600, 600, 4960, 7016);
        Diploma page = startLayout();
        page.templateMargins = c.margins;
        print(printer, page, &picture);
        EXPECT_EQ(printer.calls.at(1).target, c.target);
        EXPECT_EQ(printer.texts().front().at, QPoint(1992, 1512));  // texts do not move with it
    }
}

TEST(DiplomaPrint, ALandscapePageKeepsThePortraitTemplateAndSpreadsTheTexts) {
    RecordingDevice printer(600, 600, 6814, 4760);
    const BlankPicture picture;
    // The diploma's orientation is left alone, so the wide page is still read as a 200 by 280
    // grid. With 284 by 198 mm the header goes to 113.6 and 42.4, rounded to 114 and 42, and the
    // template's width is 4760 × 210 / 297, cut to 3365.
    print(printer, startLayout(), &picture);
    EXPECT_EQ(printer.calls.at(1).target, QRect(0, 0, 3365, 4760));
    const auto texts = printer.texts();
    EXPECT_EQ(texts.front().at, QPoint(114 * 24, 42 * 24));  // 284 x 198 mm
    EXPECT_EQ(texts.back().at, QPoint(71 * 24, 71 * 24));
}

// A landscape design turns the page itself: the printer's portrait A4 becomes
// landscape, the design fills it, the positions are read on the 280 by 200 grid.
TEST(DiplomaPrint, ALandscapeDesignTurnsThePageFillsItAndReadsPositionsOnTheTurnedGrid) {
    RecordingDevice printer(600, 600, 4960, 7016);
    const BlankPicture picture;
    Diploma page = startLayout();
    page.orientation = QPageLayout::Landscape;
    page.state.header.left = 140;  // the middle of the landscape box
    page.state.header.top = 100;
    page.templateMargins = {1, -2};
    print(printer, page, &picture);

    EXPECT_TRUE(printer.turned);
    EXPECT_EQ(printer.kinds().front(), Kind::Begin);
    // The page is now 7016 by 4960, so the height decides: 4960 × 297 / 210 = 7014.86, cut to
    // 7014. The margin steps are still 12 pixels and do not turn with the page.
    EXPECT_EQ(printer.calls.at(1).target, QRect(12, -24, 7014, 4960));
    const auto texts = printer.texts();
    ASSERT_EQ(texts.size(), 8u);
    const auto device = [](int xMm, int yMm) { return QPoint(xMm * 24, yMm * 24); };
    EXPECT_EQ(texts[0].at, device(146, 104));  // 292 x 207 mm, halves: 103.5
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(texts[1 + k].at, device(52, 124 + k * 15)) << "body line " << k + 1;  // 52.1, 124.2
    EXPECT_EQ(texts[7].at, device(52, 104));                                            // 52.1, 103.5
    EXPECT_EQ(texts[0].font.height, -400);                                              // the type is not scaled

    // A portrait diploma leaves the printer as it is.
    RecordingDevice portrait(600, 600, 4960, 7016);
    print(portrait, startLayout(), &picture);
    EXPECT_FALSE(portrait.turned);
}

TEST(DiplomaPrint, LandscapeLayoutPositionsMapOntoTheTurnedMillimetres) {
    struct Case {
        std::int32_t left, top;
        QPoint mm;
    };
    const PrinterMetrics a4 = metricsOf(292, 207, 24);
    // The scales change places: left by 292 / 280 and top by 207 / 200. 112 gives 116.8, so 117,
    // and 43 gives 44.5 and a little more, so 45. The exact half 310.5 again goes to the even 310.
    for (const Case& c : {Case{0, 0, {0, 0}}, Case{140, 100, {146, 104}}, Case{280, 200, {292, 207}},
                          Case{112, 43, {117, 45}}, Case{-28, 300, {-29, 310}}}) {
        const BlockStyle block{{"Arial", 12, 0, 0}, c.left, c.top};
        EXPECT_EQ(diplomaprint::blockPositionMm(block, a4, QPageLayout::Landscape), c.mm) << c.left << ", " << c.top;
    }
    struct Fit {
        int width, height;
        QSize expected;
    };
    // The long side now lies across. A square of 200 gives 200 × 210 / 297 = 141.4, so it is 141
    // high.
    for (const Fit& c : {Fit{7016, 4960, {7014, 4960}}, Fit{6814, 4760, {6731, 4760}}, Fit{297, 210, {297, 210}},
                         Fit{200, 200, {200, 141}}}) {
        EXPECT_EQ(diplomaprint::templateSize(c.width, c.height, QPageLayout::Landscape), c.expected)
            << c.width << " x " << c.height;
    }
}

TEST(DiplomaPrint, WithoutAPictureOnlyTheTextsArePrinted) {
    RecordingDevice printer(600, 600, 4960, 7016);
    Diploma page = startLayout();
    page.texts.header.clear();
    print(printer, page);
    const std::vector<Kind> calls = printer.kinds();
    EXPECT_EQ(calls.front(), Kind::Begin);
    EXPECT_EQ(calls.back(), Kind::End);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), Kind::Picture), 0);
    // Six body lines and the recipient; the cleared header makes no text call at all.
    EXPECT_EQ(printer.texts().size(), 7u);
}

TEST(DiplomaPrint, AFailingTextAbortsTheDocumentSoTheNextOneCanBegin) {
    RecordingDevice printer(600, 600, 4960, 7016);
    printer.failText = true;
    const BlankPicture picture;
    EXPECT_THROW(print(printer, startLayout(), &picture), AppError);
    // The document is aborted, not ended, and the text that failed leaves no call behind.
    EXPECT_EQ(printer.kinds(), (std::vector<Kind>{Kind::Begin, Kind::Picture, Kind::Abort}));

    // The same device is used again on purpose: it shows that the abort left no document open.
    printer.calls.clear();
    printer.failText = false;
    print(printer, startLayout(), &picture);
    EXPECT_EQ(printer.kinds().front(), Kind::Begin);
    EXPECT_EQ(printer.kinds().back(), Kind::End);
}

TEST(DiplomaPrint, AFailingPictureStillPlacesTheTextsAndEndsTheDocumentBeforeTheError) {
    RecordingDevice recorder(600, 600, 4960, 7016);
    // Fails on the picture while the texts still reach the recorder, where they can be counted.
    PictureFailingDevice printer(recorder);
    const BlankPicture picture;
    try {
        print(printer, startLayout(), &picture);
        FAIL() << "the picture's error was swallowed";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(), "Uszkodzony obraz wzoru.");
    }
    // Unlike a failing text, a failing picture does not abort: all eight texts are placed and the
    // document is ended, and only then does the error reach the caller.
    EXPECT_EQ(recorder.texts().size(), 8u);
    EXPECT_EQ(textPositions(recorder).front(), QPoint(1992, 1512));
    EXPECT_EQ(recorder.kinds().back(), Kind::End);
}

TEST(DiplomaPrint, ExtremeSizesAndPositionsPrintWithoutHarm) {
    Diploma page = startLayout();
    // The largest and smallest values for size and position, with unusual colours and style bits
    // and an empty font name. Positions must stay on their own side of the page instead of
    // wrapping round.
    page.state.header = {{"Arial", int32Max, 0xFFFFFFFF, 0xFF}, int32Max, int32Max};
    page.state.body = {{"", int32Min, 0x12345678, 0x80}, int32Min, int32Max};
    page.state.recipient = {{"Arial", -26, 0, 0}, -1, -1};
    RecordingDevice printer(600, 600, 4960, 7016);
    print(printer, page);
    const auto texts = printer.texts();
    ASSERT_EQ(texts.size(), 8u);
    EXPECT_GT(texts[0].at.x(), 4960);
    EXPECT_LT(texts[1].at.x(), 0);
    // The character height is limited to a million dots, since the dots for the largest size would
    // not fit 32 bits.
    EXPECT_EQ(texts[0].font.height, -1'000'000);
    EXPECT_GT(texts[7].font.height, 0);  // a negative size asks for a cell height

    QTemporaryDir dir;
    // The same page on a real device. Only a file with content is asked for, as nothing on it can
    // be sensibly measured.
    auto pdf = pdfPrinter(dir.filePath("skrajny.pdf"));
    print(*pdf, page);
    EXPECT_TRUE(QFileInfo(dir.filePath("skrajny.pdf")).size() > 0);
}

// ---- Real output to a PDF file ----

namespace {

// The limits are loose because JPEG compression and scaling shift the pure red a little.
bool reddish(QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

// Saves the image and loads it from disk, so the test prints what the program's own picture loader
// makes of a JPEG.
std::unique_ptr<Picture> jpegTemplate(const QString& path) {
    // Red but for a white bottom-right quarter, to see where the stretched picture lands.
    QImage image(210, 297, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 149; y < 297; ++y)
        for (int x = 105; x < 210; ++x)
            image.setPixel(x, y, qRgb(255, 255, 255));
    EXPECT_TRUE(image.save(path, "JPG", 95));
    return Picture::load(path);
}

}  // namespace

TEST(DiplomaPrintToPdf, TextsStandAtTheirDevicePositionsInWhiteBoxesOverTheTemplate) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftotext and pdftoppm (poppler-utils) are not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dyplom.pdf");
    const std::unique_ptr<Picture> picture = jpegTemplate(dir.filePath("wzor.jpg"));
    auto device = pdfPrinter(pdf);
    Diploma page = startLayout();
    page.state.header.left = 20;
    page.state.header.top = 30;
    // The run of spaces leaves a stretch of the header without glyphs, where only the white box
    // can hide the picture.
    page.texts.header = "Dyplom          uznania";
    // The second line is emptied, so "druga" must be missing while "trzecia" still stands two
    // steps down.
    page.texts.bodyLines[1].clear();
    const PrinterMetrics metrics = print(*device, page, picture.get());

    const int dpi = device->dpiY();
    // Poppler gives word boxes in points, 72 to the inch; this turns them into the device's dots.
    const auto toDevice = [&](QPointF points) { return points * dpi / 72.0; };

    const std::vector<PdfWord> words = pdfWords(pdf);
    struct Expected {
        QString word;
        QPoint mm;
    };
    const QPoint body = diplomaprint::blockPositionMm(page.state.body, metrics);
    const Expected expected[] = {
        {"Dyplom", diplomaprint::blockPositionMm(page.state.header, metrics)},
        {"pierwsza", body},
        {"trzecia", {body.x(), body.y() + 2 * 15}},
        {"szosta", {body.x(), body.y() + 5 * 15}},
        {"Kowalski", diplomaprint::blockPositionMm(page.state.recipient, metrics)},
    };
    for (const Expected& e : expected) {
        const std::optional<PdfWord> word = findWord(words, e.word);
        ASSERT_TRUE(word) << e.word.toStdString();
        const QPointF at = toDevice(word->box.topLeft());
        // A text's position is the top-left corner of its cell, which is what the word's box
        // starts at. Two dots are allowed for rounding in the file.
        EXPECT_NEAR(at.x(), e.mm.x() * metrics.dotsPerMmX, 2.0) << e.word.toStdString();
        EXPECT_NEAR(at.y(), e.mm.y() * metrics.dotsPerMmY, 2.0) << e.word.toStdString();
    }
    EXPECT_FALSE(findWord(words, "druga"));

    // The picture fills its rectangle; the header's cells are boxed in white over it.
    constexpr int renderDpi = 30;
    const QImage image = pdfPageImage(pdf, 1, renderDpi);
    ASSERT_FALSE(image.isNull());
    const QSize fitted = diplomaprint::templateSize(metrics.pageWidthPx, metrics.pageHeightPx);
    const auto pixel = [&](QPointF device) {
        const QPointF at = device * renderDpi / dpi;
        return image.pixel(at.toPoint());
    };
    // One point near the bottom left must be red and one in the bottom-right quarter white, which
    // shows that the picture was stretched over the whole rectangle and not flipped. Both points
    // lie clear of the texts.
    EXPECT_TRUE(reddish(pixel(QPointF(fitted.width() * 0.125, fitted.height() * 0.875))));
    EXPECT_TRUE(whitePixel(pixel(QPointF(fitted.width() * 0.75, fitted.height() * 0.75))));
    const std::optional<PdfWord> first = findWord(words, "Dyplom");
    const std::optional<PdfWord> second = findWord(words, "uznania");
    ASSERT_TRUE(first && second);
    const QPointF gapMiddle((first->box.right() + second->box.left()) / 2, first->box.center().y());
    EXPECT_TRUE(whitePixel(pixel(toDevice(gapMiddle))));
    // Half a word's height above the same gap the picture shows again, so the white belongs to the
    // text's box and not to a larger area.
    EXPECT_TRUE(reddish(pixel(toDevice(QPointF(gapMiddle.x(), first->box.top() - first->box.height() / 2)))));
}

TEST(DiplomaPrintToPdf, AFailingPictureStillGivesThePageWithItsTexts) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dyplom.pdf");
    auto device = pdfPrinter(pdf);
    const FailingPicture picture;
    // The error comes out only after the document has been ended, which is why the file can be
    // read below.
    EXPECT_THROW(print(*device, startLayout(), &picture), AppError);

    const PrinterMetrics metrics = PreparePrinterMetrics(*device);
    const int dpi = device->dpiY();
    const QPoint mm = diplomaprint::blockPositionMm(startLayout().state.header, metrics);
    const std::optional<PdfWord> header = findWord(pdfWords(pdf), "Dyplom");
    ASSERT_TRUE(header);
    // The failing picture had moved and shrunk the painter. The header in its usual place shows
    // that none of this reached the texts.
    EXPECT_NEAR(header->box.left() * dpi / 72.0, mm.x() * metrics.dotsPerMmX, 2.0);
    EXPECT_NEAR(header->box.top() * dpi / 72.0, mm.y() * metrics.dotsPerMmY, 2.0);
}

TEST(DiplomaPrintToPdf, ALandscapeDiplomaIsAnA4LandscapePageWithEveryWordWhereItsPositionSays) {
    if (popplerMissing())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dyplom.pdf");
    auto device = pdfPrinter(pdf);
    Diploma page = startLayout();
    page.orientation = QPageLayout::Landscape;
    page.state.header.left = 100;
    page.state.body.top = 90;
    // Near the right edge of the wide page: 230 × 292 / 280 = 239.9, so 240 mm, a place that a
    // portrait page does not have.
    page.state.recipient = {page.state.recipient.font, 230, 170};
    const PrinterMetrics metrics = print(*device, page);

    EXPECT_EQ(pdfPageCount(pdf), 1);
    // A4 landscape in points: 297 mm × 72 / 25.4 = 841.9 and 210 mm gives 595.3.
    EXPECT_EQ(pdfPageSize(pdf).toSize(), QSize(842, 595));
    const std::vector<PdfWord> words = pdfWords(pdf);
    // 24 dots at 600 dpi are 24 × 72 / 600 = 2.88 points, a little more than a true millimetre's
    // 2.83. Over 240 mm the difference would be about 11 points, far beyond the tolerance.
    const double perMm = 72.0 / 25.0;  // the grid's millimetre: 24 dots at 600 dpi
    const auto expectAt = [&](const char* word, QPoint mm) {
        const std::optional<PdfWord> found = findWord(words, word);
        ASSERT_TRUE(found) << word;
        EXPECT_NEAR(found->box.left(), mm.x() * perMm, 0.3) << word;
        EXPECT_NEAR(found->box.top(), mm.y() * perMm, 0.3) << word;
    };
    const QPoint body = diplomaprint::blockPositionMm(page.state.body, metrics, QPageLayout::Landscape);
    expectAt("Dyplom", diplomaprint::blockPositionMm(page.state.header, metrics, QPageLayout::Landscape));
    expectAt("pierwsza", body);
    expectAt("szosta", {body.x(), body.y() + 5 * 15});
    expectAt("Kowalski", diplomaprint::blockPositionMm(page.state.recipient, metrics, QPageLayout::Landscape));
    EXPECT_EQ(diplomaprint::blockPositionMm(page.state.recipient, metrics, QPageLayout::Landscape),
              QPoint(240, 176));  // 230 / 280 and 170 / 200 of 292 x 207 mm
    for (const PdfWord& word : words)
        EXPECT_TRUE(QRectF(0, 0, 842, 595).contains(word.box)) << word.text.toStdString();
}

// ---- The school's own designs, and texts without their white box ----

namespace {

constexpr int placementDpi = 150;

// All that the tests need from one printed page, read before the temporary files go. The word
// boxes are in points, unlike the rectangle, which is in image pixels.
struct PrintedDesign {
    QImage page;        // at placementDpi
    QRectF templateAt;  // the template's rectangle on that image
    std::vector<PdfWord> words;
    int images = 0;
};

// The test designs lying on A4 landscape.
QByteArray landscapeDesign(const QString& kind) {
    if (kind == "pdf")
        return designfiles::pdf({297, 210});
    if (kind == "svg")
        return designfiles::svg({297, 210});
    // 594 by 420 is exactly twice 297 by 210, so the raster has the template's own proportions.
    return designfiles::raster(kind == "png" ? "png" : "jpg", {594, 420});
}

PrintedDesign printDesign(const QString& kind, const Diploma& page) {
    QTemporaryDir dir;
    QFile file(dir.filePath("wzor." + kind));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(page.orientation == QPageLayout::Landscape ? landscapeDesign(kind) : designfiles::ofKind(kind));
    // Closed before loading, so that all the bytes are on disk when the picture is read.
    file.close();
    const std::unique_ptr<Picture> picture = Picture::load(file.fileName());
    const QString pdf = dir.filePath("dyplom.pdf");
    auto device = pdfPrinter(pdf);
    const PrinterMetrics metrics = print(*device, page, picture.get());
    // From device dots to image pixels: at 600 dpi the factor is 0.25, so a margin of 3 steps, 36
    // dots, becomes 9 pixels.
    const double scale = double(placementDpi) / device->dpiY();
    const QPointF origin = QPointF(page.templateMargins) * diplomaprint::templateMarginStep;
    const QSize fitted = diplomaprint::templateSize(metrics.pageWidthPx, metrics.pageHeightPx, page.orientation);
    // Everything is read into the result here, because the folder and the PDF in it are deleted
    // when the function returns.
    return {pdfPageImage(pdf, 1, placementDpi), QRectF(origin * scale, QSizeF(fitted) * scale), pdfWords(pdf),
            pdfImageCount(pdf)};
}

}  // namespace

// Red in the top-left quarter of each design: its edges show where the whole
// design landed, within 2 pixels at 150 dpi.
TEST(DiplomaPrintToPdf, EveryDesignKindFillsTheTemplateRectangleAndVectorDesignsStayVectors) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftoppm and pdfimages (poppler-utils) are not installed";
    Diploma page;  // no texts: nothing but the design on the page
    // Different across and down, so that exchanged axes would show.
    page.templateMargins = QPoint(3, 5);
    for (const auto [kind, orientation] :
         {std::pair("pdf", QPageLayout::Portrait), std::pair("svg", QPageLayout::Portrait),
          std::pair("png", QPageLayout::Portrait), std::pair("jpg", QPageLayout::Portrait),
          std::pair("pdf", QPageLayout::Landscape), std::pair("svg", QPageLayout::Landscape),
          std::pair("png", QPageLayout::Landscape), std::pair("jpg", QPageLayout::Landscape)}) {
        SCOPED_TRACE(testing::Message() << kind << (orientation == QPageLayout::Landscape ? " landscape" : ""));
        page.orientation = orientation;
        const PrintedDesign printed = printDesign(kind, page);
        ASSERT_FALSE(printed.page.isNull());
        const bool vector = kind == QLatin1String("pdf") || kind == QLatin1String("svg");
        // The PDF must hold no embedded image for a vector design and exactly one for a raster
        // design. A vector design turned into pixels on the way would look right and fail only
        // here.
        EXPECT_EQ(printed.images, vector ? 0 : 1);

        const QRectF quarter(printed.templateAt.topLeft(), printed.templateAt.size() / 2);
        const QPoint middle = quarter.center().toPoint();
        // Follows the red both ways from the middle of the quarter to its edges. A design that was
        // cropped, shifted or scaled unevenly would put at least one edge outside the tolerance.
        const auto [left, right] = redRun(printed.page, middle, true);
        const auto [top, bottom] = redRun(printed.page, middle, false);
        EXPECT_NEAR(left, quarter.left(), 2.0);
        EXPECT_NEAR(right, quarter.right(), 2.0);
        EXPECT_NEAR(top, quarter.top(), 2.0);
        EXPECT_NEAR(bottom, quarter.bottom(), 2.0);
    }
}

TEST(DiplomaPrintToPdf, TransparentTextsShowTheDesignAroundTheirGlyphsAndWhiteBoxesHideIt) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    Diploma page = startLayout();
    page.state.header.left = 20;
    page.state.header.top = 30;        // inside the red quarter
    page.state.header.font.color = 0;  // black glyphs: the red around them is the design's
    for (const auto [transparent, orientation] :
         {std::pair(false, QPageLayout::Portrait), std::pair(true, QPageLayout::Portrait),
          std::pair(false, QPageLayout::Landscape), std::pair(true, QPageLayout::Landscape)}) {
        SCOPED_TRACE(testing::Message() << (transparent ? "transparent" : "white boxes")
                                        << (orientation == QPageLayout::Landscape ? ", landscape" : ""));
        page.transparentTexts = transparent;
        page.orientation = orientation;
        const PrintedDesign printed = printDesign("pdf", page);
        const std::optional<PdfWord> header = findWord(printed.words, "Dyplom");
        ASSERT_TRUE(header);
        // Counts only inside the word's own box. With white boxes not one red pixel may remain
        // there; without them the glyphs cover a part, so more than 100 are asked for rather than
        // an exact number.
        const int red = redPixelsIn(printed.page, placementDpi, header->box);
        if (transparent)
            EXPECT_GT(red, 100);
        else
            EXPECT_EQ(red, 0);
    }
}
