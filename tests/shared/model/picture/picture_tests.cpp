/*
 * Loads designs of several kinds, most of them made in memory, and checks either the pixels they
 * draw or the exact text of their refusal. The usual path is from MetafileBuilder or designfiles
 * to bytes, through write() to a file, through Picture::load to a picture, and through render() to
 * an image that the ink helpers measure. A refusal arrives as an AppError, so those tests record a
 * failure on the line after the load, which is reached only if nothing was thrown. Metafile tests
 * mostly start from square(), whose 100 x 100 window makes logical coordinates read as percentages
 * of the target.
 */
#include "metafilebuilder.h"
#include "picturefiles.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/metafile/textcodec.h"
#include "shared/model/picture/metafile/textfont.h"
#include "shared/model/picture/picture.h"
#include "tests/support/designfiles.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#include <thread>

namespace {

constexpr std::uint32_t red = 0x0000FF;  // 0x00BBGGRR

const QString fixtureDir = QStringLiteral(TEST_DATA_DIR "/wmf-third-party");

// The target rectangle is the whole image, so the picture is stretched to the size asked for,
// whatever its own proportions. The white ground is what lets isInk() tell drawn pixels from
// untouched ones; a white shape therefore leaves no ink.
QImage render(const Picture& picture, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    picture.draw(painter, QRectF(QPointF(0, 0), size));
    return image;
}

// One channel below 200 is enough, so pure red counts as ink while the pale fringe of a smoothed
// edge, say (210, 210, 210), does not.
bool isInk(QRgb pixel) { return qRed(pixel) < 200 || qGreen(pixel) < 200 || qBlue(pixel) < 200; }

bool isRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60; }

// Grows a box pixel by pixel. An image without ink gives the null rectangle, whose isValid() is
// false, and tests rely on that to notice a blank result.
QRect inkBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isInk(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Share of inked pixels in each cell of a coarse grid laid over the image.
std::vector<double> inkGrid(const QImage& image, int columns, int rows) {
    std::vector<double> shares;
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < columns; ++column) {
            // Integer division leaves a few pixels uncounted: 189 pixels in 6 columns give cells
            // 31 wide starting at 0, 31, 63, 94, 126 and 157, so columns 62 and 188 are among
            // those skipped. This is harmless as long as the two grids compared come from images
            // of the same size.
            const QRect cell(column * image.width() / columns, row * image.height() / rows, image.width() / columns,
                             image.height() / rows);
            int ink = 0;
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                for (int x = cell.left(); x <= cell.right(); ++x)
                    ink += isInk(image.pixel(x, y));
            // Dividing by the cell's own area keeps each share between 0 and 1.
            shares.push_back(double(ink) / (cell.width() * cell.height()));
        }
    return shares;
}

// A placeable 100 x 100 picture whose window is the same square.
MetafileBuilder square() {
    // Header box and window agree here, so 25 units across is a quarter of the target at whatever
    // size it is drawn. Tests of how the frame is chosen build their own headers instead.
    MetafileBuilder wmf;
    wmf.placeable(0, 0, 100, 100).window(0, 0, 100, 100);
    return wmf;
}

// The builder is taken by value, so the caller's copy gains no records. Selecting object 0 is
// right only while the brush is the first object made; a builder that already holds a pen or font
// would need another index.
QByteArray redRectangle(MetafileBuilder wmf, int left, int top, int right, int bottom) {
    return wmf.solidBrush(red).select(0).rectangle(left, top, right, bottom).bytes();
}

// A 40-byte BITMAPINFOHEADER with its own size, the dimensions, one plane and the bit depth. The
// zeros left elsewhere mean uncompressed pixels. No pixel data follows, so callers can claim a
// size that their data does not match.
QByteArray bitmapInfo(int width, int height, int bits) {
    QByteArray header(40, '\0');
    qToLittleEndian<quint32>(40, header.data());
    qToLittleEndian<qint32>(width, header.data() + 4);
    qToLittleEndian<qint32>(height, header.data() + 8);
    qToLittleEndian<quint16>(1, header.data() + 12);
    qToLittleEndian<quint16>(quint16(bits), header.data() + 14);
    return header;
}

// Red on the left and blue on the right, so a test can tell the sides apart after stretching. With
// progressive set, the picture is spread over several scans, which the test of a file cut after
// its first scan needs.
QByteArray jpegOfTwoHalves(bool progressive = false) {
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 20; ++y)
        for (int x = 20; x < 40; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(95);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

}  // namespace

// Each case draws red in one quarter of the frame, but the frame comes from a different source:
// header, window, or both. Sampling the middle of an inked and of a blank quarter at three
// proportions shows that the frame was found and stretched both ways.
TEST_F(PictureFiles, TheFrameOfATinyMetafileFillsAnyTarget) {
    struct Case {
        const char* what;
        QByteArray file;
        QPointF inkAt, blankAt;  // fractions of the target
    };
    MetafileBuilder windowOnly;
    windowOnly.window(0, 0, 100, 100);
    MetafileBuilder disagreeing;  // the header's box lies elsewhere; the window decides
    disagreeing.placeable(500, 500, 600, 600).window(0, 0, 100, 100);
    MetafileBuilder yUp;
    // Mode 8 lets the axes scale separately. The window starts at y = 100 and its height is -100,
    // so y = 100 is the top edge and y = 0 the bottom. A rectangle over y 0 to 50 therefore lands
    // in the lower half, and its ink is looked for at 0.75 down.
    yUp.record(metafile::SetMapMode, {8}).window(0, 100, 100, -100);
    MetafileBuilder boxOnly;
    // With no window record the header's box has to serve as the frame. The rectangle from 250 to
    // 300 across and 300 to 350 down is then its top right quarter.
    boxOnly.placeable(200, 300, 300, 400);
    const Case cases[] = {
        {"placeable header and window", redRectangle(square(), 0, 0, 50, 50), {0.25, 0.25}, {0.75, 0.75}},
        {"window only", redRectangle(windowOnly, 0, 0, 50, 50), {0.25, 0.25}, {0.75, 0.75}},
        {"window against header", redRectangle(disagreeing, 50, 50, 100, 100), {0.75, 0.75}, {0.25, 0.25}},
        {"y pointing up", redRectangle(yUp, 0, 0, 50, 50), {0.25, 0.75}, {0.25, 0.25}},
        {"header box only", redRectangle(boxOnly, 250, 300, 300, 350), {0.75, 0.25}, {0.25, 0.75}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The upper-case extension must be recognised as well.
        const auto picture = Picture::load(write(QStringLiteral("tiny.WMF"), c.file));
        for (const QSize size : {QSize(100, 100), QSize(200, 100), QSize(60, 240)}) {
            const QImage image = render(*picture, size);
            // Turns fractions into pixels: 0.25 across a 200-pixel target is column 50.
            const auto pixel = [&](QPointF at) {
                return image.pixel(int(at.x() * size.width()), int(at.y() * size.height()));
            };
            EXPECT_TRUE(isRed(pixel(c.inkAt))) << size.width() << "x" << size.height();
            EXPECT_FALSE(isInk(pixel(c.blankAt))) << size.width() << "x" << size.height();
        }
    }
}

// The ellipse fills the square, so its centre is (50, 50) and the start and end points cut it into
// quarters. Going counter-clockwise from the bottom (50, 100) to the right (100, 50) fills only
// the lower right quarter; swapping the two points fills the other three. A player that ran
// clockwise would fail both cases.
TEST_F(PictureFiles, PiesRunCounterClockwiseFromTheirStartPoint) {
    struct Case {
        QPoint start, end;
        std::vector<QPoint> filled, empty;  // pixels of a 100 x 100 target
    };
    const Case cases[] = {
        {{50, 100}, {100, 50}, {{70, 70}}, {{30, 70}, {70, 30}, {30, 30}}},
        {{100, 50}, {50, 100}, {{30, 70}, {70, 30}, {30, 30}}, {{70, 70}}},
        {{0, 50}, {50, 0}, {{30, 70}, {70, 70}, {70, 30}}, {{30, 30}}},
    };
    for (const Case& c : cases) {
        // The record stores its parameters backwards: end y and x, start y and x, then bottom,
        // right, top and left.
        const QByteArray file =
            square()
                .solidBrush(red)
                .select(0)
                .record(metafile::Pie, {c.end.y(), c.end.x(), c.start.y(), c.start.x(), 100, 100, 0, 0})
                .bytes();
        const QImage image = render(*Picture::load(write(QStringLiteral("pie.wmf"), file)), QSize(100, 100));
        for (const QPoint& p : c.filled)
            EXPECT_TRUE(isRed(image.pixel(p))) << p.x() << "," << p.y();
        for (const QPoint& p : c.empty)
            EXPECT_FALSE(isRed(image.pixel(p))) << p.x() << "," << p.y();
    }
}

// The clip comes before a rectangle that would cover the whole frame, so ink beyond 20 to 60 on
// either axis means the clip was lost. Records take effect in order, and a clip placed after the
// rectangle would not restrict it.
TEST_F(PictureFiles, AClipRectangleKeepsLaterDrawingInside) {
    const QByteArray file = square()
                                .record(metafile::IntersectClipRect, {60, 60, 20, 20})
                                .solidBrush(red)
                                .select(0)
                                .rectangle(0, 0, 100, 100)
                                .bytes();
    const auto picture = Picture::load(write(QStringLiteral("clip.wmf"), file));
    for (const int scale : {1, 4}) {
        const QImage image = render(*picture, QSize(100, 100) * scale);
        EXPECT_TRUE(isRed(image.pixel(QPoint(40, 40) * scale)));
        EXPECT_FALSE(isInk(image.pixel(QPoint(10, 10) * scale)));
        EXPECT_FALSE(isInk(image.pixel(QPoint(80, 80) * scale)));
        // The match is exact: at scale 4 the ink must start at (80, 80) and measure 160 x 160. A
        // clip rounded in logical units or smeared at its edge fails here even if the three
        // sampled pixels pass.
        EXPECT_EQ(inkBox(image), QRect(QPoint(20, 20) * scale, QSize(40, 40) * scale));
    }
}

TEST_F(PictureFiles, TextTakesItsHeightSignAndEscapementFromTheFontRecord) {
    // The target has 4 pixels to a unit, so a font height of 20 is 80 pixels and the text point
    // (30, 60) is pixel (120, 240). Background mode 1 is transparent, which keeps the text's box
    // from being painted along with the letters.
    const auto inkOf = [&](int height, int escapement) {
        const QByteArray file = square()
                                    .font(height, escapement, 238, "Arial")
                                    .select(0)
                                    .record(metafile::SetBkMode, {1})
                                    .textOut(30, 60, "HHH")
                                    .bytes();
        return inkBox(render(*Picture::load(write(QStringLiteral("text.wmf"), file)), QSize(400, 400)));
    };
    // A negative height sets the size of the em, a positive one that of the whole cell, which also
    // holds the space above and below. The same 20 units must therefore give smaller letters when
    // positive: about 50 pixels against 58.
    const QRect character = inkOf(-20, 0);
    const QRect cell = inkOf(20, 0);
    // A capital H fills about 0.72 of the em and 0.63 of the cell (Arial's metrics).
    EXPECT_NEAR(character.height(), 0.72 * 80, 5);
    EXPECT_NEAR(cell.height(), 0.72 * 80 / 1.15, 5);
    // Aligned at the top of the cell, left edge at the point given.
    EXPECT_NEAR(cell.left(), 120, 6);
    EXPECT_GE(cell.top(), 240);
    // Escapement is in tenths of a degree, so 900 turns the text a quarter turn and it runs
    // upwards from the point. Its ink is then taller than wide and ends near y = 240, where it
    // began.
    const QRect upward = inkOf(-20, 900);
    EXPECT_GT(upward.height(), 2 * upward.width());
    EXPECT_LE(upward.bottom(), 245);
    EXPECT_GE(upward.left(), 120);  // the top of the cell faces left
}

TEST(MetafileText, BytesAreReadInTheCodePageOfTheFontsCharacterSet) {
    // The same byte means different letters in different character sets: 0xC1 is a Cyrillic letter
    // under 204. Set 0 is nominally Western, where 0xA3 would be a pound sign, yet Ł is expected.
    // Set 2 is decoded for the face Symbol only; Wingdings has no letters to give, so the result
    // is empty.
    const struct {
        QByteArray bytes;
        int charset;
        QString face;
        QString expected;
    } cases[] = {
        {"\xA5\xB9\xCA\xEA\x8C\x9C\xAF\xBF", 238, "Arial", QStringLiteral("ĄąĘęŚśŻż")},
        {"\xA3\xB3\xD1\xF1", 0, "Times New Roman", QStringLiteral("ŁłŃń")},
        {"a+b\xA3\xB3p", 2, "Symbol", QStringLiteral("α+β≤≥π")},
        {"\xC1\xE1", 204, "Arial", QStringLiteral("Бб")},
        {"J\xFC", 2, "Wingdings", QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(metafile::decodeText(c.bytes, c.charset, c.face), c.expected) << c.charset;
}

// One picture is played from two threads at once, and both images must equal the one drawn alone
// beforehand. State shared between plays, such as the current pen or brush, would show up as a
// difference.
TEST_F(PictureFiles, PlaysAtTheSameTimeDrawAlike) {
    const QByteArray file = square()
                                .pen(0, 3, 0)
                                .select(0)
                                .hatchBrush(red, 5)
                                .select(1)
                                .record(metafile::Pie, {0, 50, 50, 100, 90, 90, 10, 10})
                                .bytes();
    const auto picture = Picture::load(write(QStringLiteral("razem.wmf"), file));
    const QImage alone = render(*picture, QSize(300, 300));
    QImage first, second;
    std::thread other([&] { first = render(*picture, QSize(300, 300)); });
    second = render(*picture, QSize(300, 300));
    // The other thread writes to first, so it may be compared only after the join.
    other.join();
    EXPECT_EQ(first, alone);
    EXPECT_EQ(second, alone);
}

TEST_F(PictureFiles, ObjectsDeletedWhileSelectedAreNotFollowed) {
    // The slot of a deleted object is taken by the next one made, while the DC may still point at it.
    const QByteArray fontBecomesPen = square()
                                          .font(-20, 0, 238, "Arial")
                                          .select(0)
                                          .record(metafile::DeleteObject, {0})
                                          .pen(0, 7, red)
                                          .textOut(10, 10, "tekst")
                                          .bytes();
    // A null pen (style 5) reads as a pattern brush (style 5) whose bitmap pointer is the pen's height.
    const QByteArray brushBecomesPen = square()
                                           .solidBrush(red)
                                           .select(0)
                                           .record(metafile::DeleteObject, {0})
                                           .pen(5, 7, 0)
                                           .rectangle(10, 10, 90, 90)
                                           .bytes();
    for (const QByteArray& file : {fontBecomesPen, brushBecomesPen}) {
        const auto picture = Picture::load(write(QStringLiteral("usuniete.wmf"), file));
        // No pixels are checked, because what such a file should look like is not the point: each
        // play has to finish without crashing or throwing. Repeating it goes through the reused
        // slot again on the same loaded picture.
        for (int play = 0; play < 3; ++play)
            render(*picture, QSize(189, 281));
    }
}

TEST_F(PictureFiles, TextIsAlignedOnItsReferencePoint) {
    // The values overlap: Center (6) contains the bit of Right (2), and Baseline (24) that of
    // Bottom (8). A bare bit test would mistake one for the other, so the checks below mask with
    // the larger value and compare: for Right with Baseline, 26 & 6 is 2, which is Right.
    enum { Left = 0, Right = 2, Center = 6, Top = 0, Bottom = 8, Baseline = 24 };
    const struct {
        int align;
        int x, y;  // where the ink's edge or centre must be, in pixels of a 400 x 400 target
        bool horizontalCentre;
        bool inkBottomOnY;
    } cases[] = {
        {Left | Baseline, 200, 200, false, true},  {Right | Baseline, 200, 200, false, true},
        {Center | Baseline, 200, 200, true, true}, {Center | Top, 200, 200, true, false},
        {Left | Bottom, 200, 200, false, false},
    };
    for (const auto& c : cases) {
        // The text point (50, 50) is pixel (200, 200) in the 400-pixel target, the x and y given
        // in the cases.
        const QByteArray file = square()
                                    .font(-20, 0, 238, "Arial")
                                    .select(0)
                                    .record(metafile::SetBkMode, {1})
                                    .record(metafile::SetTextAlign, {c.align})
                                    .textOut(50, 50, "HHH")
                                    .bytes();
        const QRect ink =
            inkBox(render(*Picture::load(write(QStringLiteral("wyrownanie.wmf"), file)), QSize(400, 400)));
        SCOPED_TRACE(c.align);
        // Centring is held to 3 pixels because an H has about the same margin on both sides. The
        // edge checks allow 8, as that margin lies between the ink and the reference point.
        if (c.horizontalCentre)
            EXPECT_NEAR(ink.center().x(), c.x, 3);
        else if ((c.align & Center) == Right)
            EXPECT_NEAR(ink.right(), c.x, 8);  // less the H's side bearing
        else
            EXPECT_NEAR(ink.left(), c.x, 8);
        // Vertically, a baseline puts the feet of the capitals on y, top alignment puts all the
        // ink below it, and bottom alignment keeps the ink clear above it.
        if (c.inkBottomOnY)
            EXPECT_NEAR(ink.bottom(), c.y, 2);
        else if ((c.align & Baseline) == Top)
            EXPECT_GT(ink.top(), c.y);
        else
            EXPECT_LT(ink.bottom(), c.y - 10);  // the descent lies below the capitals
    }
}

TEST_F(PictureFiles, TextStretchedFarOutOfShapeStillDraws) {
    const QByteArray file =
        square().font(-40, 0, 238, "Arial").select(0).record(metafile::SetBkMode, {1}).textOut(5, 30, "Dyplom").bytes();
    const auto picture = Picture::load(write(QStringLiteral("napis.wmf"), file));
    // These sizes squeeze the square hard: at 4000 x 8 a unit is 40 pixels wide but 0.08 high, so
    // letters of 40 units are about 3 pixels tall. A font size rounded down to zero on one axis
    // would leave the image blank.
    for (const QSize size : {QSize(4000, 8), QSize(8, 4000), QSize(3, 3)}) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        picture->draw(painter, QRectF(QPointF(0, 0), size));
        // Painting is ended before the pixels are read.
        painter.end();
        EXPECT_TRUE(inkBox(image).isValid()) << size.width() << "x" << size.height();
    }
}

// Hatch style 1 draws vertical lines, so a walk along the middle row crosses each of them. The
// page is ten times the preview, and the number of lines must stay the same: their spacing has to
// grow with the target. A pattern fixed in device pixels would show about ten times as many.
TEST_F(PictureFiles, HatchesKeepTheirLookFromPreviewToPage) {
    const QByteArray file = square().hatchBrush(0, 1).select(0).rectangle(0, 0, 100, 100).bytes();
    const auto picture = Picture::load(write(QStringLiteral("hatch.wmf"), file));
    const auto linesAcross = [&](QSize size) {
        const QImage image = render(*picture, size);
        int lines = 0;
        bool inLine = false;
        for (int x = 0; x < image.width(); ++x) {
            const bool ink = isInk(image.pixel(x, image.height() / 2));
            // A line is counted at its first inked pixel only, so a thick one counts once: blank,
            // ink, ink, blank, ink gives 2.
            lines += ink && !inLine;
            inLine = ink;
        }
        return lines;
    };
    const int preview = linesAcross(QSize(189, 281));
    // A blank or solidly filled area would give 0 or 1 at both sizes and pass the comparison
    // below, so the preview must show real lines first.
    EXPECT_GT(preview, 10);
    EXPECT_NEAR(linesAcross(QSize(1890, 2810)), preview, 1);
}

// The 40 x 20 file is stretched to 100 x 300 without keeping its proportions. The halves meet at
// column 50, and columns 20 and 80 are far enough from the blurred seam to be judged by colour.
// The file name also has a space and an upper-case extension.
TEST_F(PictureFiles, AJpegStretchesToTheTarget) {
    const auto picture = Picture::load(write(QStringLiteral("wzor 1.JPG"), jpegOfTwoHalves()));
    const QImage image = render(*picture, QSize(100, 300));
    const QRgb left = image.pixel(20, 150), right = image.pixel(80, 150);
    EXPECT_GT(qRed(left), 200);
    EXPECT_LT(qBlue(left), 80);
    EXPECT_GT(qBlue(right), 200);
    EXPECT_LT(qRed(right), 80);
    // Ink close to two opposite corners shows that no margin was left.
    EXPECT_TRUE(isInk(image.pixel(1, 1)) && isInk(image.pixel(98, 298)));
}

TEST_F(PictureFiles, BrokenAndHostileFilesAreRefusedWithTheirName) {
    QByteArray pastEnd = redRectangle(square(), 0, 0, 50, 50);
    // Skips the 22-byte placeable header and the 18-byte file header to reach the size of the
    // first record. It now claims 1000 words, 2000 bytes, in a file of 102.
    qToLittleEndian<quint32>(1000, pastEnd.data() + 22 + 18);
    // The last record has a size of zero and no end record follows. A reader that steps forward by
    // the size would stay on it for good.
    const QByteArray endless = square().bytes(false) + QByteArray("\0\0\0\0\x1B\x04", 6);
    // The header claims 100000 x 100000 pixels at 24 bits, some 30 GB, with 64 bytes behind it.
    // The expected reason is the dimensions and not damage, so they must be judged before the
    // missing data is noticed.
    const QByteArray hugeBitmap =
        square()
            .record(metafile::StretchDib, words({0x20, 0xCC, 0, 100, 100, 0, 0, 100, 100, 0, 0}) +
                                              bitmapInfo(100000, 100000, 24) + QByteArray(64, '\0'))
            .bytes();
    // These dimensions are modest, but 16 rows of 48 bytes need 768 and only 64 are there. It is
    // the counterpart of the case above: here the reason must be damage.
    const QByteArray shortBitmap =
        square()
            .record(metafile::StretchDib,
                    words({0x20, 0xCC, 0, 16, 16, 0, 0, 16, 16, 0, 0}) + bitmapInfo(16, 16, 24) + QByteArray(64, '\0'))
            .bytes();
    QByteArray noInch = square().bytes();
    // Bytes 14 and 15 of the placeable header hold the units per inch, a divisor when sizes are
    // worked out. The checksum is left as it was, so it no longer matches either.
    noInch[14] = noInch[15] = '\0';
    const QByteArray jpeg = jpegOfTwoHalves();
    // Cut inside its scan and given an end marker again, so it ends as a whole one does.
    const QByteArray scan = designfiles::raster("jpg");
    // FF DA opens the scan and FF D9 ends the file. Half of what follows the first marker is kept,
    // so the headers are whole and only picture data is lacking.
    const qsizetype scanStart = scan.indexOf("\xFF\xDA");
    const QByteArray endedEarly = scan.left(scanStart + (scan.size() - scanStart) / 2) + "\xFF\xD9";
    // A progressive picture ends cleanly after any scan, the first one a blurred whole.
    const QByteArray progressive = jpegOfTwoHalves(true);
    // The inner search finds the first scan and the outer one starts two bytes further on to find
    // the second. Everything from there on is dropped.
    const QByteArray firstScanOnly =
        progressive.left(progressive.indexOf("\xFF\xDA", progressive.indexOf("\xFF\xDA") + 2));
    const QByteArray text = QByteArray("To nie jest obraz, tylko zwykly tekst.\n").repeated(20);

    // Each reason is the end of the message, after the file's name. The same plain text appears
    // under several extensions to show that contents are checked and not just names, while
    // obraz.bmp holds a good JPEG and is refused for its extension alone.
    const struct {
        QString name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"pusty.wmf", {}, "plik jest pusty"},
        {"krotki.wmf", QByteArray(10, '\x01'), "uszkodzony plik metafile"},
        {"za_koncem.wmf", pastEnd, "uszkodzony plik metafile"},
        {"bez_konca.wmf", endless, "uszkodzony plik metafile"},
        {"wielka_bitmapa.wmf", hugeBitmap, "obraz ma za duże wymiary"},
        {"ucieta_bitmapa.wmf", shortBitmap, "uszkodzony plik metafile"},
        {"zero_cali.wmf", noInch, "uszkodzony plik metafile"},
        {"tekst.wmf", text, "uszkodzony plik metafile"},
        {"ucieta.jpg", jpeg.left(jpeg.size() / 2), "uszkodzony plik JPEG"},
        {"tekst.jpeg", text, "uszkodzony plik JPEG"},
        {"polowa_skanu.jpg", endedEarly, "uszkodzony plik JPEG"},
        {"pierwszy_przebieg.jpg", firstScanOnly, "uszkodzony plik JPEG"},
        {"obraz.bmp", jpeg, "nieznany rodzaj obrazu"},
        {"ucieta.png", designfiles::raster("png").chopped(30), "uszkodzony plik PNG"},
        {"tekst.png", text, "uszkodzony plik PNG"},
        {"olbrzym.png", designfiles::pngClaiming(30000, 30000), "obraz ma za duże wymiary"},
        {"tekst.pdf", text, "uszkodzony plik PDF"},
        {"bez_stron.pdf", designfiles::pdfOfPages(0), "uszkodzony plik PDF"},
        {"ucinek.pdf", designfiles::pdf().left(200), "uszkodzony plik PDF"},
        {"zaszyfrowany.pdf", designfiles::encryptedPdf(),
         "plik PDF jest zaszyfrowany (chroniony hasłem albo bez zgody na drukowanie)"},
        {"gruby.pdf", designfiles::pdfOfPages(2000), "plik PDF ma ponad 100 stron, a wzór to jedna strona"},
        // A few hundred bytes declaring pictures of gigabytes.
        {"obraz60k.pdf", designfiles::pdfOfImage(60'000, 60'000), "obraz ma za duże wymiary"},
        {"obraz46k.pdf", designfiles::pdfOfImage(46'000, 46'000), "obraz ma za duże wymiary"},
        {"obraz_waski.pdf", designfiles::pdfOfImage(30'000, 2'001), "obraz ma za duże wymiary"},
        {"maska40k.pdf", designfiles::pdfOfImage(100, 100, "/SMask", {40'000, 40'000}), "obraz ma za duże wymiary"},
        {"maska_jawna40k.pdf", designfiles::pdfOfImage(100, 100, "/Mask", {40'000, 40'000}),
         "obraz ma za duże wymiary"},
        {"tekst.svg", text, "uszkodzony plik SVG"},
        {"niedomkniety.svg", designfiles::svg().chopped(12), "uszkodzony plik SVG"},
        {"smiech.svg", designfiles::billionLaughsSvg(), "uszkodzony plik SVG"},
    };
    for (const auto& c : cases) {
        // Only AppError is caught, so a different exception leaves the loop and fails the test
        // instead of passing as a refusal.
        try {
            Picture::load(write(c.name, c.bytes));
            ADD_FAILURE() << qPrintable(c.name) << " was loaded";
        } catch (const AppError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("Nie można wczytać obrazu %1: %2.").arg(c.name, c.reason));
        }
    }
}

// The school's own designs: red in the top-left quarter, as they land on the page.
TEST_F(PictureFiles, EachDesignKindLoadsByItsExtensionAndFillsItsBox) {
    // PDF sizes are expected in millimetres, SVG and raster sizes in pixels, and the flag says
    // which. An A4 width in the SVG gives 210 / 25.4 * 90, about 744. Mixed-case extensions are
    // covered here too.
    const struct {
        QString name;
        QByteArray bytes;
        QSizeF natural;
        bool millimetres;
    } cases[] = {
        {"wzor.pdf", designfiles::pdf(), {210, 297}, true},
        {"WZOR.PDF", designfiles::pdf({200, 280}), {200, 280}, true},
        {"wzor.svg", designfiles::svg(), {744, 1052}, false},  // Qt SVG: 90 pixels an inch
        {"wzor.png", designfiles::raster("png"), {420, 594}, false},
        {"wzor.Png", designfiles::raster("png", {84, 120}), {84, 120}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        const auto picture = Picture::load(write(c.name, c.bytes));
        const Picture::NaturalSize natural = picture->naturalSize();
        EXPECT_NEAR(natural.size.width(), c.natural.width(), 1.0);
        EXPECT_NEAR(natural.size.height(), c.natural.height(), 1.0);
        EXPECT_EQ(natural.millimetres, c.millimetres);
        // Into a box away from the corner, at another scale than the file's own.
        QImage image(300, 400, QImage::Format_ARGB32);
        // Blue is neither of the design's colours, so white found inside the box was painted by
        // the design, and blue found outside it was left alone.
        image.fill(Qt::blue);
        {
            // The braces end the painter before the image is read.
            QPainter painter(&image);
            picture->draw(painter, QRectF(40, 50, 210, 297));
        }
        // Maps fractions of the box to image pixels: a quarter across and down is (92.5, 124.25),
        // rounded to (93, 124).
        const auto at = [&](double across, double down) {
            return QColor(image.pixel(QPointF(40 + 210 * across, 50 + 297 * down).toPoint()));
        };
        EXPECT_EQ(at(0.25, 0.25), QColor(Qt::red));
        EXPECT_EQ(at(0.75, 0.25), QColor(Qt::white));
        EXPECT_EQ(at(0.25, 0.75), QColor(Qt::white));
        // This pixel lies above and to the left of the box. The next one lies past its right edge
        // at 250 and its bottom edge at 347.
        EXPECT_EQ(QColor(image.pixel(20, 30)), QColor(Qt::blue)) << "nothing outside the box";
        EXPECT_EQ(QColor(image.pixel(270, 370)), QColor(Qt::blue)) << "nothing outside the box";
    }
}

// A design must never make the program open another file or an address.
TEST_F(PictureFiles, SvgDesignsThatReachOutsideThemselvesAreRefused) {
    // The target exists and is a readable PNG, so a refusal cannot be put down to a missing file.
    const QString secret = write(QStringLiteral("tajny.png"), designfiles::raster("png"));
    const QByteArray head = "<?xml version=\"1.0\"?>\n";
    const QByteArray open =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"210\" "
        "height=\"297\">";
    // The ways out tried here are links on images and uses, fills, style text, stylesheet
    // instructions and external entities. Several are spelled to slip past a simple search: quotes
    // and spaces inside url(), an upper-case scheme, a CSS escape for the scheme's first letter,
    // or a leading # on what is really a path. A reference to an id that the file never defines is
    // refused as well.
    const QByteArray cases[] = {
        head + open + "<image xlink:href=\"" + secret.toUtf8() + "\" width=\"10\" height=\"10\"/></svg>",
        head + open + "<image href=\"tajny.png\" width=\"10\" height=\"10\"/></svg>",
        head + open + "<image xlink:href=\"file://" + secret.toUtf8() + "\" width=\"10\" height=\"10\"/></svg>",
        head + open + "<use xlink:href=\"http://example.invalid/wzor.svg#ramka\"/></svg>",
        head + open + "<rect width=\"5\" height=\"5\" style=\"fill: url(http://example.invalid/a.svg#g)\"/></svg>",
        head + open + "<style>@import url(wzor.css);</style></svg>",
        head + open + "<style>rect { fill: url( 'obcy.svg#g' ) }</style></svg>",
        head + "<?xml-stylesheet href=\"wzor.css\" type=\"text/css\"?>\n" + open + "</svg>",
        head + "<!DOCTYPE svg [<!ENTITY obcy SYSTEM \"" + secret.toUtf8() + "\">]>\n" + open +
            "<text>&obcy;</text></svg>",
        head + "<!DOCTYPE svg [<!ENTITY obcy SYSTEM \"file:///etc/passwd\">]>\n" + open + "</svg>",
        // Names Qt SVG opens as files beside the program, whatever they start with.
        head + open + "<image href=\"#tajny.png\" width=\"10\" height=\"10\"/></svg>",
        head + open + "<image href=\"DATA:tajny.png\" width=\"10\" height=\"10\"/></svg>",
        head + open + "<image href=\"'#x/../tajny.png\" width=\"10\" height=\"10\"/></svg>",
        head + open + "<g id=\"x\"/><use xlink:href=\"#x/../tajny.png\"/></svg>",
        head + open + "<rect width=\"5\" height=\"5\" fill=\"url(#brak)\"/></svg>",
        // An SVG inside, which would be read unchecked, whatever type it claims.
        head + open + "<image href=\"data:image/png;base64," +
            (head + open + "<image href=\"tajny.png\" width=\"9\" height=\"9\"/></svg>").toBase64() +
            "\" width=\"10\" height=\"10\"/></svg>",
        // Style text goes on after a child element.
        head + open + "<style><desc/>@import url(file:///etc/passwd);</style></svg>",
        head + open + "<style>rect { fill: url(\\66 ile:///etc/passwd) }</style></svg>",
    };
    for (const QByteArray& svg : cases) {
        // The cases have no names, so the SVG text itself identifies the one that failed.
        SCOPED_TRACE(svg.toStdString());
        try {
            Picture::load(write(QStringLiteral("obcy.svg"), svg));
            ADD_FAILURE() << "loaded";
        } catch (const AppError& error) {
            EXPECT_EQ(error.text(),
                      QStringLiteral("Nie można wczytać obrazu obcy.svg: plik SVG sięga po inne pliki lub "
                                     "adresy; wzór musi mieć obrazy osadzone w sobie."));
        }
    }
    // Its own parts, inline data and entities of its own stay allowed.
    const QByteArray inline_ = designfiles::raster("png", {4, 4}).toBase64();
    // The counterpart of the cases above, to catch a check that refuses too much. An entity with a
    // literal value, references to the defined id g and embedded PNG data must all pass, whatever
    // the case of the data scheme or the quoting inside url().
    const QByteArray allowed =
        head + "<!DOCTYPE svg [<!ENTITY kolor \"#00ff00\">]>\n" + open +
        "<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"&kolor;\"/></linearGradient></defs>"
        "<rect width=\"210\" height=\"297\" style=\"fill: url(#g)\"/><use xlink:href=\"#g\"/>"
        "<image xlink:href=\"data:image/png;base64," +
        inline_ + "\" width=\"10\" height=\"10\"/><image href=\"DATA:image/PNG;BASE64," + inline_ +
        "\" width=\"10\" height=\"10\"/><style>rect { fill: url( '#g' ) }</style></svg>";
    EXPECT_NO_THROW(Picture::load(write(QStringLiteral("swoj.svg"), allowed)));
}

TEST_F(PictureFiles, MissingAndOversizedFilesAreRefused) {
    // Nothing was written under this name, so the load meets a file that does not exist.
    EXPECT_THROW(Picture::load(dir_.filePath(QStringLiteral("brak.wmf"))), AppError);
    QFile big(write(QStringLiteral("olbrzym.wmf"), square().bytes()));
    // The file starts as a good metafile and is stretched to one byte over the limit, so only its
    // size can be the reason for refusing it.
    ASSERT_TRUE(big.resize(Picture::largestFile + 1));
    try {
        Picture::load(big.fileName());
        ADD_FAILURE() << "an oversized file was loaded";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.text().endsWith(QStringLiteral("olbrzym.wmf: plik jest za duży.")));
    }
}

// A design that is no plain file is named for what it is, and never waited on.
TEST_F(PictureFiles, ADesignThatIsAFifoDeviceOrLinkIsNamedSo) {
    // A good metafile, so that the link to it below can be refused only for being a link.
    const QString real = write(QStringLiteral("wzor.wmf"), square().bytes());
    struct Case {
        const char* name;
        std::function<bool(const QByteArray&)> make;
        QString kind;
    };
    // Each function makes its object at the given path and returns whether that worked. Nobody
    // writes to the FIFO, so a plain blocking open for reading would hang the test. The link to
    // /dev/zero must be reported as a link and not as a device, which means the path itself is
    // examined and not what it points to.
    const Case cases[] = {
        {"fifo.wmf", [](const QByteArray& path) { return ::mkfifo(path.constData(), 0666) == 0; },
         QStringLiteral("kolejka FIFO")},
        {"zero.wmf", [](const QByteArray& path) { return ::symlink("/dev/zero", path.constData()) == 0; },
         QStringLiteral("dowiązanie symboliczne")},
        {"link.wmf",
         [&real](const QByteArray& path) {
             return ::symlink(QFile::encodeName(real).constData(), path.constData()) == 0;
         },
         QStringLiteral("dowiązanie symboliczne")},
        {"katalog.wmf", [](const QByteArray& path) { return ::mkdir(path.constData(), 0755) == 0; },
         QStringLiteral("folder")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir_.filePath(QString::fromUtf8(c.name));
        // If the object could not be made, the load would be refused for a missing file, which
        // says nothing about its kind, so the test stops here.
        ASSERT_TRUE(c.make(QFile::encodeName(path)));
        try {
            Picture::load(path);
            ADD_FAILURE() << "loaded";
        } catch (const AppError& error) {
            EXPECT_EQ(error.text(), QStringLiteral("Nie można wczytać obrazu %1: to nie jest zwykły plik, lecz %2.")
                                        .arg(QString::fromUtf8(c.name), c.kind));
        }
    }
    // A device itself, where the system lets a test see one.
    try {
        // The path has no extension, yet the message must speak of the kind of file and not of an
        // unknown picture type. The name shown is the last part of the path.
        Picture::load(QStringLiteral("/dev/null"));
        ADD_FAILURE() << "loaded";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("Nie można wczytać obrazu null: to nie jest zwykły plik, lecz urządzenie."));
    }
}

// Compares where the ink falls at two sizes, not the pixels themselves, because line widths and
// smoothing differ with scale. The page is five times the preview in both directions and is shrunk
// back before the grids are taken, so their cells cover the same places.
TEST(ThirdPartyMetafiles, DrawAlikeAtPreviewAndPageSize) {
    const QStringList files = QDir(fixtureDir).entryList({QStringLiteral("0*.wmf")}, QDir::Files, QDir::Name);
    // An empty folder would let the loop run zero times and the test pass without checking
    // anything.
    ASSERT_FALSE(files.isEmpty()) << "no third-party metafiles in " << qPrintable(fixtureDir);
    for (const QString& name : files) {
        SCOPED_TRACE(qPrintable(name));
        const auto picture = Picture::load(QDir(fixtureDir).filePath(name));
        const QImage preview = render(*picture, QSize(189, 281));
        const QImage page = render(*picture, QSize(945, 1405));
        // Drawn again after the larger play, to show that playing at another size leaves nothing
        // behind in the picture.
        EXPECT_EQ(render(*picture, QSize(189, 281)), preview) << "a second play draws the same";
        const std::vector<double> small = inkGrid(preview, 6, 8);
        const std::vector<double> large =
            inkGrid(page.scaled(preview.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), 6, 8);
        double total = 0;
        for (std::size_t cell = 0; cell < small.size(); ++cell) {
            total += small[cell];
            // The tolerance is a fifth of a cell's area: thin lines may weigh differently at the
            // two sizes, but a shape that is missing or moved to another cell stands out.
            EXPECT_NEAR(small[cell], large[cell], 0.2) << "cell " << cell;
        }
        // Two blank images would agree in every cell. The total is a sum over 48 cells, so 0.05
        // asks for about 54 inked pixels of a 31 x 35 cell.
        EXPECT_GT(total, 0.05);
    }
}

TEST(ThirdPartyMetafiles, ArcsAndBoxesLandWhereTheWindowPutsThem) {
    const QString path = QDir(fixtureDir).filePath(QStringLiteral("03_fjftest_arcs_clip.wmf"));
    ASSERT_TRUE(QFile::exists(path)) << qPrintable(path) << " is missing";
    const QImage image = render(*Picture::load(path), QSize(189, 281));
    // Logical units of the file's window (8268 x 11693) to the 189 x 281 target.
    const auto at = [&](int x, int y) { return image.pixel(x * 189 / 8268, y * 281 / 11693); };
    EXPECT_EQ(at(1500, 1500), qRgb(255, 0, 255));  // the magenta square
    EXPECT_EQ(at(5900, 9300), qRgb(128, 0, 0));    // the pie's quarter below and right of its centre
    // At the same height but left of the pie's centre, where the colour must not appear; a pie
    // drawn the wrong way round would fill this point.
    EXPECT_NE(at(4900, 9300), qRgb(128, 0, 0));
}

// This file's name starts with 10, which keeps it out of the 0*.wmf listing used above, where each
// file is expected to load. The refusal has to reach the caller as the same damage message that a
// broken metafile gets.
TEST(ThirdPartyMetafiles, AFileLibwmfRefusesGivesTheErrorBoxText) {
    const QString path = QDir(fixtureDir).filePath(QStringLiteral("10_libuemf_ref_all_records.wmf"));
    ASSERT_TRUE(QFile::exists(path)) << qPrintable(path) << " is missing";
    try {
        Picture::load(path);
        ADD_FAILURE() << "libwmf's refusal went unnoticed";
    } catch (const AppError& error) {
        EXPECT_EQ(error.text(),
                  QStringLiteral("Nie można wczytać obrazu 10_libuemf_ref_all_records.wmf: uszkodzony plik metafile."));
    }
}

TEST(MetafileText, EachFaceGetsTheSameQtFontHoweverOftenAndInWhateverOrderItIsAsked) {
    // Family codes as a font record carries them, in the high four bits of the pitch and family
    // byte.
    constexpr int roman = 0x10, modern = 0x30;
    // A named face is kept as it is, and an empty one falls back on its family code, or on
    // sans-serif when that is 0. Character set 2 comes before both: it gives serif even for DejaVu
    // Sans with the modern family.
    const struct {
        QString face;
        int charset;
        int pitchAndFamily;
        QString family;
    } cases[] = {
        {"DejaVu Sans", 238, 0, "DejaVu Sans"},
        {"Symbol", 2, 0, "serif"},
        {"Liberation Serif", 0, roman, "Liberation Serif"},
        {"", 238, roman, "serif"},
        {"", 238, modern, "monospace"},
        {"", 238, 0, "sans-serif"},
        {"DejaVu Sans", 2, modern, "serif"},
    };
    // The later rounds ask for the same fonts after all the others have been asked for, so an
    // answer remembered under too narrow a key, such as the face without its character set, would
    // come back wrong.
    for (int round = 0; round < 3; ++round) {
        for (const auto& c : cases) {
            // The braces zero the fields that are not set below, so the result depends only on the
            // face, character set and family.
            metafile::MappedFont font{};
            font.face = c.face;
            font.fields.lfCharSet = static_cast<decltype(font.fields.lfCharSet)>(c.charset);
            font.fields.lfPitchAndFamily = static_cast<decltype(font.fields.lfPitchAndFamily)>(c.pitchAndFamily);
            const QFont qfont = metafile::qtFontOf(font);
            EXPECT_EQ(qfont.family(), c.family) << c.face.toStdString() << " round " << round;
            // The size is a fixed reference and does not come from the record, whose height is
            // zero here.
            EXPECT_EQ(qfont.pixelSize(), metafile::referencePixels);
        }
    }
}
