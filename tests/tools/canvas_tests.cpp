/*
 * Checks WmfCanvas by the records it writes and PainterCanvas by the pixels it leaves. The first
 * test makes a short run of calls, passes the bytes from finish() through parseMetafile and
 * compares the function numbers, then parameters at fixed record positions. The other tests paint
 * on a white 200 by 200 image, end the painter by closing its block, and only then probe single
 * pixels or the bounding box of the ink.
 */
#include "metafilerecords.h"
#include "paintercanvas.h"
#include "shared/model/text/cp1250.h"
#include "wmfcanvas.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

QList<std::uint16_t> functionsOf(const ParsedMetafile& parsed) {
    QList<std::uint16_t> functions;
    for (const MetafileRecord& record : parsed.records)
        functions << record.function;
    return functions;
}

bool inked(const QImage& image, int x, int y) { return image.pixelColor(x, y) != QColor(Qt::white); }

// The bounding box of every non-white pixel.
QRect inkBounds(const QImage& image) {
    // A default QRect is null and adds nothing to a union, so an all-white image returns a null
    // QRect. Edges are inclusive: right() and bottom() are the last inked column and row.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (inked(image, x, y))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage blank() {
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

}  // namespace

TEST(WmfCanvas, SetsUpThePageAndMakesObjectsOnlyWhenTheyChange) {
    WmfCanvas canvas;
    canvas.setPen(Qt::red, 5);
    canvas.setPen(Qt::red, 5);
    canvas.rectangle({1, 2, 3, 4});
    canvas.setPen(Qt::blue, 5);
    canvas.setNoBrush();
    canvas.setNoBrush();
    canvas.setFont({QStringLiteral("Times New Roman"), 90, true, false});
    canvas.setTextColor(Qt::red);
    canvas.setTextColor(Qt::red);
    canvas.text(QPoint(1050, 400), QStringLiteral("Łódź"), TextAnchor::Centre);
    canvas.text(QPoint(1050, 500), QStringLiteral("x"), TextAnchor::Centre);
    canvas.text(QPoint(100, 600), QStringLiteral("y"), TextAnchor::Left);

    const ParsedMetafile parsed = parseMetafile(canvas.finish());
    const QList<std::uint16_t> expected = {
        0x020B, 0x020C, 0x0103, 0x0102,  // window origin and extent, anisotropic, transparent
        0x02FA, 0x012D, 0x041B,          // red pen selected, rectangle
        0x02FA, 0x012D, 0x01F0,          // blue pen selected, red one deleted
        0x02FC, 0x012D,                  // one null brush for both calls
        0x02FB, 0x012D, 0x0209,          // font, one text colour
        0x012E, 0x0521, 0x0521,          // centred twice under one alignment
        0x012E, 0x0521, 0x0000,
    };
    // A mismatch must stop the test here, because the checks below find records by position: r[7]
    // is the blue pen and r[12] the font only while this list holds.
    ASSERT_EQ(functionsOf(parsed), expected);
    const QList<MetafileRecord>& r = parsed.records;
    // The parameters are stored last first, so the height precedes the width.
    EXPECT_EQ(r[1].word(0), 2970);
    EXPECT_EQ(r[1].word(1), 2100);
    EXPECT_EQ(r[2].word(0), 8);
    // Two bytes of style and four of width come first; the colour follows as red, green, blue and
    // a zero byte.
    EXPECT_EQ(r[7].params.mid(6, 4).toHex(), QByteArray("0000ff00"));
    EXPECT_EQ(r[8].word(0), 1) << "the second pen takes the next slot";
    EXPECT_EQ(r[9].word(0), 0);
    EXPECT_EQ(r[11].word(0), 0) << "the brush reuses the freed slot";
    EXPECT_EQ(r[12].word(0), -90) << "negative height: character height";
    EXPECT_EQ(r[12].word(4), 700);
    EXPECT_EQ(quint8(r[12].params[13]), 238);
    EXPECT_EQ(r[12].params.mid(18).left(16), QByteArray("Times New Roman\0", 16));
    // 24 is GDI's baseline alignment and 6 adds centring. Left alignment adds nothing, which
    // leaves the bare 24 in r[18].
    EXPECT_EQ(r[15].word(0), 6 | 24);
    EXPECT_EQ(r[16].params.mid(2, 4), cp1250::encode(QStringLiteral("Łódź")));
    EXPECT_EQ(r[18].word(0), 24);
    // The most slots in use at once: with the red pen gone, the brush fills slot 0 beside the blue
    // pen in 1, and the font needs slot 2.
    EXPECT_EQ(parsed.objectCount, 3);
}

TEST(PainterCanvas, PiesRunCounterClockwiseFromStartToEnd) {
    struct Case {
        QPoint start;
        QPoint end;
        bool upperRight, upperLeft, lowerLeft, lowerRight;
    };
    // The box is centred on (100, 100) and y grows downwards, so (200, 100) points right and (100,
    // 0) points up. Counter-clockwise from right to up covers just the upper right quarter;
    // swapping the points gives the other three. Equal points mean the whole ellipse, not an empty
    // slice.
    const Case cases[] = {
        {{200, 100}, {100, 0}, true, false, false, false},
        {{100, 0}, {200, 100}, false, true, true, true},
        {{0, 100}, {200, 100}, false, false, true, true},
        {{200, 100}, {200, 100}, true, true, true, true},
    };
    for (const Case& c : cases) {
        QImage image = blank();
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter);
            canvas.setNoPen();
            canvas.setBrush(Qt::black);
            canvas.pie({0, 0, 200, 200}, c.start, c.end);
        }
        EXPECT_EQ(inked(image, 150, 50), c.upperRight) << c.start.x() << "," << c.start.y();
        EXPECT_EQ(inked(image, 50, 50), c.upperLeft) << c.start.x() << "," << c.start.y();
        EXPECT_EQ(inked(image, 50, 150), c.lowerLeft) << c.start.x() << "," << c.start.y();
        EXPECT_EQ(inked(image, 150, 150), c.lowerRight) << c.start.x() << "," << c.start.y();
    }
}

TEST(PainterCanvas, AnchorsTextOnItsBaseline) {
    for (TextAnchor anchor : {TextAnchor::Left, TextAnchor::Centre, TextAnchor::Right}) {
        QImage image = blank();
        {
            QPainter painter(&image);
            PainterCanvas canvas(painter);
            canvas.setFont({QStringLiteral("Times New Roman"), 30, false, false});
            canvas.setTextColor(Qt::black);
            canvas.text(QPoint(100, 120), QStringLiteral("HHHH"), anchor);
        }
        const QRect ink = inkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // The baseline y = 120 is the upper edge of pixel row 120, so letters standing on it end
        // in row 119.
        EXPECT_NEAR(ink.bottom(), 119, 1) << "no descenders: the ink ends on the baseline";
        switch (anchor) {
        case TextAnchor::Left: EXPECT_NEAR(ink.left(), 100, 3); break;
        case TextAnchor::Centre: EXPECT_NEAR(ink.center().x(), 100, 2); break;
        case TextAnchor::Right: EXPECT_NEAR(ink.right(), 100, 3); break;
        }
    }
}

TEST(PainterCanvas, PolyPolygonCutsHolesLikeAlternateFill) {
    QImage image = blank();
    {
        QPainter painter(&image);
        PainterCanvas canvas(painter);
        canvas.setNoPen();
        canvas.setBrush(Qt::black);
        // Both squares run in the same direction, so a winding fill would leave the middle solid.
        // Alternate fill paints (40, 100), which lies inside one square, and leaves (100, 100),
        // which lies inside two.
        canvas.polyPolygon({QPolygon({QPoint(20, 20), QPoint(180, 20), QPoint(180, 180), QPoint(20, 180)}),
                            QPolygon({QPoint(60, 60), QPoint(140, 60), QPoint(140, 140), QPoint(60, 140)})});
    }
    EXPECT_TRUE(inked(image, 40, 100));
    EXPECT_FALSE(inked(image, 100, 100));
}
