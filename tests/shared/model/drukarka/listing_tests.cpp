/*
 * Checks the printing of a titled list, from the font helpers up to whole documents. PrintListing
 * begins a document, puts the title and the lines on the millimetre grid, starts a new page after
 * 51 lines, and closes with End, or with Abort when the printer fails. The RecordingDevice logs
 * these calls in order, so the tests can follow page breaks, positions and the font in force at
 * each text. Expected pixels are millimetres times the dots of that axis, while font heights come
 * from the vertical dpi.
 */
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/listing.h"
#include "shared/model/files/ioerror.h"
#include "tests/support/recordingdevice.h"

#include <gtest/gtest.h>

namespace {

QStringList numberedLines(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i)
        lines << QStringLiteral("linia %1").arg(i);
    return lines;
}

// The first page is opened without a NewPage call, so the count starts at 1.
int pagesOf(const RecordingDevice& device) {
    int pages = 1;
    for (const auto& call : device.calls)
        pages += call.kind == RecordingDevice::Call::NewPage;
    return pages;
}

}  // namespace

TEST(SetPrintFont, PointsBecomeCharacterHeightsWithHalvesToEven) {
    struct Case {
        int size, dpiY, height;
    };
    // Ties go to the even height, unlike in characterHeightForPoints: 3 * 300 / 72 = 12.5 gives 12
    // here and 13 there. On a coarse device 1 * 36 / 72 = 0.5 ends as 0, while 1.5 becomes 2.
    const Case cases[] = {{12, 300, -50}, {17, 300, -71}, {3, 300, -12}, {5, 300, -21},
                          {0, 300, 0},    {9, 600, -75},  {1, 36, 0},    {3, 36, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " pt at " << c.dpiY << " dpi");
        RecordingDevice device(c.dpiY, c.dpiY, 2400, 3300);
        SetPrintFont(device, PreparePrinterMetrics(device), QStringLiteral("Arial"), c.size);
        EXPECT_EQ(device.font.height, c.height);
    }
}

TEST(SetPrintFont, AnEmptyFaceKeepsTheFaceAndAHugeSizeStaysAHeight) {
    RecordingDevice device(300, 300, 2400, 3300);
    const PrinterMetrics m = PreparePrinterMetrics(device);
    SetPrintFont(device, m, QStringLiteral("Verdana"), 10);
    SetPrintFont(device, m, QString(), 12);
    EXPECT_EQ(device.font.name, QStringLiteral("Verdana"));
    EXPECT_EQ(device.font.height, -50);
    // 2147483647 * 300 / 72 is far beyond an int. The height stops at the limit and stays negative
    // instead of wrapping round.
    SetPrintFont(device, m, QString(), 2147483647);
    EXPECT_EQ(device.font.height, -2147483647);
}

TEST(SetPrintFont, TheHeightFollowsTheVerticalResolutionAlone) {
    struct Case {
        int dpiX, dpiY, height;
    };
    // 12 * 600 / 72 = 100 and 12 * 1200 / 72 = 200, so taking the horizontal dpi by mistake would
    // swap the two results.
    for (const Case& c : {Case{1200, 600, -100}, Case{600, 1200, -200}}) {
        RecordingDevice device(c.dpiX, c.dpiY, 4000, 4000);
        const PrinterMetrics metrics = PreparePrinterMetrics(device);
        SetPrintFont(device, metrics, QStringLiteral("Arial"), 12);
        EXPECT_EQ(device.font.height, c.height) << c.dpiX << " x " << c.dpiY;
    }
}

TEST(SetPrintBold, OneMakesBoldAloneZeroPlainOthersNothing) {
    RecordingDevice device(300, 300, 2400, 3300);
    device.font.style = FontChoice::Italic | FontChoice::Underline;
    SetPrintBold(device, 2);
    EXPECT_EQ(device.font.style, FontChoice::Italic | FontChoice::Underline);
    // Bold replaces the whole style, so italic and underline are lost. Code that still needs them
    // must set the style again afterwards.
    SetPrintBold(device, 1);
    EXPECT_EQ(device.font.style, FontChoice::Bold);
    SetPrintBold(device, 0);
    EXPECT_EQ(device.font.style, 0);
}

TEST(PrintListing, TitleAndLinesStandOnTheMillimetreGrid) {
    RecordingDevice device(300, 300, 2400, 3300);
    PrintListing(device, QStringLiteral("Lista tematów"), numberedLines(3),
                 FontChoice{QStringLiteral("Arial"), 12, 0x0000FF, FontChoice::Italic | FontChoice::Underline});
    ASSERT_EQ(device.calls.front().kind, RecordingDevice::Call::Begin);
    ASSERT_EQ(device.calls.back().kind, RecordingDevice::Call::End);
    const auto texts = device.texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, QStringLiteral("Lista tematów"));
    EXPECT_EQ(texts[0].at, QPoint(120, 72));
    // The title is five points larger than the lines: 12 + 5 = 17, and 17 * 300 / 72 = 70.8 gives
    // 71.
    EXPECT_EQ(texts[0].font.height, -71);
    // The title drops the italic and underline of the chosen font; the lines below must get them
    // back.
    EXPECT_EQ(texts[0].font.style, FontChoice::Bold);
    for (int i = 1; i <= 3; ++i) {
        // Lines start at 16 mm and stand 5 mm apart; with 12 dots per millimetre that is 192 and
        // steps of 60.
        EXPECT_EQ(texts[i].at, QPoint(120, 192 + (i - 1) * 60));
        EXPECT_EQ(texts[i].font.height, -50);
        EXPECT_EQ(texts[i].font.style, FontChoice::Italic | FontChoice::Underline);
    }
    for (const auto& text : texts) {
        EXPECT_EQ(text.font.name, QStringLiteral("Arial"));
        EXPECT_EQ(text.font.color, 0x0000FFu);
    }
}

TEST(PrintListing, FiftyOneLinesAPageAndTheTitleOnlyOnTheFirst) {
    struct Case {
        int lines;
        int pages;
    };
    // A page breaks only when another line is waiting, so 51 and 102 lines leave no empty page
    // behind. With no lines there is still one page, for the title.
    const Case cases[] = {{0, 1}, {1, 1}, {51, 1}, {52, 2}, {102, 2}, {103, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines");
        RecordingDevice device(300, 300, 2400, 3300);
        PrintListing(device, QStringLiteral("Tytuł"), numberedLines(c.lines), FontChoice{});
        EXPECT_EQ(pagesOf(device), c.pages);
        int page = 0;
        int onPage = 0;
        int line = 0;
        // onPage restarts at each break while line runs on through the document, so a line lost or
        // repeated at a break shows up as a wrong number.
        for (const auto& call : device.calls) {
            if (call.kind == RecordingDevice::Call::NewPage) {
                EXPECT_EQ(onPage, 51) << "page " << page << " closed early";
                ++page;
                onPage = 0;
            }
            // The title is recognised by its text, so it must differ from every numbered line.
            if (call.kind != RecordingDevice::Call::Text || call.text == QStringLiteral("Tytuł"))
                continue;
            ++line;
            ++onPage;
            // Later pages have no title and start at the height where it stood. A full one ends at
            // 6 + 50 * 5 = 256 mm.
            const int firstMm = page == 0 ? 16 : 6;
            EXPECT_EQ(call.text, QStringLiteral("linia %1").arg(line));
            EXPECT_EQ(call.at, QPoint(120, (firstMm + (onPage - 1) * 5) * 12));
        }
        EXPECT_EQ(line, c.lines);
        EXPECT_EQ(device.texts().front().text, QStringLiteral("Tytuł"));
        EXPECT_EQ(device.texts().front().at, QPoint(120, 72));
    }
}

TEST(PrintListing, TheFiftyFirstLineStandsAt266AndTheNextPageStartsAt6) {
    RecordingDevice device(600, 600, 4960, 7016);
    PrintListing(device, QStringLiteral("T"), numberedLines(52), FontChoice{});
    const auto texts = device.texts();
    EXPECT_EQ(texts[51].at, QPoint(240, 266 * 24));
    EXPECT_EQ(texts[52].at, QPoint(240, 6 * 24));
}

TEST(PrintListing, OnUnequalResolutionsPositionsAndHeightsFollowTheirOwnAxis) {
    struct Case {
        int dpiX, dpiY;
        int dotsX, dotsY;
        int titleHeight, lineHeight;  // 17 and 12 points
    };
    // The title's 17 points give 141.7 at 600 dpi and 283.3 at 1200, hence 142 and 283.
    for (const Case& c : {Case{1200, 600, 48, 24, -142, -100}, Case{600, 1200, 24, 48, -283, -200}}) {
        SCOPED_TRACE(testing::Message() << c.dpiX << " x " << c.dpiY);
        RecordingDevice device(c.dpiX, c.dpiY, 9920, 14032);
        PrintListing(device, QStringLiteral("Tytuł"), numberedLines(52), FontChoice{QStringLiteral("Arial"), 12, 0, 0});
        const auto texts = device.texts();
        ASSERT_EQ(texts.size(), 53u);
        EXPECT_EQ(texts[0].at, QPoint(10 * c.dotsX, 6 * c.dotsY));
        EXPECT_EQ(texts[0].font.height, c.titleHeight);
        EXPECT_EQ(texts[1].at, QPoint(10 * c.dotsX, 16 * c.dotsY));
        EXPECT_EQ(texts[2].at, QPoint(10 * c.dotsX, 21 * c.dotsY));
        EXPECT_EQ(texts[51].at, QPoint(10 * c.dotsX, 266 * c.dotsY));
        EXPECT_EQ(texts[52].at, QPoint(10 * c.dotsX, 6 * c.dotsY));
        for (std::size_t i = 1; i < texts.size(); ++i)
            EXPECT_EQ(texts[i].font.height, c.lineHeight) << texts[i].text.toStdString();
    }
}

TEST(PrintListing, SizeZeroGivesTheDefaultHeightForLinesAndFivePointsForTheTitle) {
    RecordingDevice device(300, 300, 2400, 3300);
    device.font.name = QStringLiteral("Times New Roman");
    // The default font has size 0 and no face. The title gets 0 + 5 points, and 5 * 300 / 72 =
    // 20.8 gives 21; the lines get height 0 and keep the device's own face.
    PrintListing(device, QStringLiteral("T"), {QStringLiteral("l")}, FontChoice{});
    const auto texts = device.texts();
    EXPECT_EQ(texts[0].font.height, -21);
    EXPECT_EQ(texts[1].font.height, 0);
    EXPECT_EQ(texts[1].font.name, QStringLiteral("Times New Roman"));
}

TEST(PrintListing, APrinterThatFailsAbortsTheDocumentAndReportsIt) {
    RecordingDevice device(300, 300, 2400, 3300);
    device.failText = true;
    EXPECT_THROW(PrintListing(device, QStringLiteral("T"), numberedLines(2), FontChoice{}), AppError);
    // The document must be closed by Abort, with no End after it, before the error reaches the
    // caller.
    EXPECT_EQ(device.calls.back().kind, RecordingDevice::Call::Abort);
}
