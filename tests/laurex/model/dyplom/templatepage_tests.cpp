/*
 * Checks how a template picture decides whether the page lies or stands, and how text positions
 * follow when the page turns. The orientation comes from the file name together with the picture's
 * proportions. Positions are then scaled between a 200 by 280 grid and its turned twin. That
 * rounds to whole units, so PositionTurns has to be kept across the turns to give back the exact
 * earlier positions.
 */
#include "laurex/model/dyplom/templatepage.h"
#include "tests/support/designfiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

namespace {

using Orientation = QPageLayout::Orientation;
constexpr Orientation portrait = QPageLayout::Portrait;
constexpr Orientation landscape = QPageLayout::Landscape;

// A picture that only tells its size.
struct SizedPicture final : Picture {
    // The cases below leave the unit at millimetres even for pixel sizes such as 3508 x 2480,
    // which works because the proportions decide.
    explicit SizedPicture(QSizeF size, bool millimetres = true) : natural{size, millimetres} {}
    void draw(QPainter&, const QRectF&) const override {}
    NaturalSize naturalSize() const override { return natural; }
    NaturalSize natural;
};

// The recipient sits on the far corner of the portrait grid and the body inside it; the header is
// the block that the cases vary.
DiplomaState placed(std::int32_t headerLeft, std::int32_t headerTop) {
    DiplomaState state;
    state.header = {{"Arial", 48, 0, 0}, headerLeft, headerTop};
    state.body = {{"Arial", 26, 0, 0}, 50, 120};
    state.recipient = {{"Arial", 26, 0, 0}, 200, 280};
    return state;
}

}  // namespace

// Name and shape must both fit. The case of the extension and the number of digits do not matter,
// while a metafile or a differently named picture stays portrait even at 297 x 210. In
// proportions, about 2.9% too wide still passes and 4% does not.
TEST(TemplatePage, OnlyTheSchoolsOwnDesignsLyingAsA4LandscapeTurnThePage) {
    const struct {
        const char* file;
        QSizeF size;
        Orientation expected;
    } cases[] = {
        {"Wzory/BDR_0007.pdf", {297, 210}, landscape},
        {"Wzory/bdr_0007.SVG", {297, 210}, landscape},
        {"Wzory/BDR_0007.png", {3508, 2480}, landscape},
        {"Wzory/BDR_0007.jpg", {1754 * 1.029, 1240}, landscape},  // at the edge of the tolerance
        {"Wzory/BDR_12345.pdf", {297, 210}, landscape},
        {"Wzory/BDR_0007.pdf", {210, 297}, portrait},
        {"Wzory/BDR_0007.pdf", {297, 297}, portrait},  // far from A4: stretched as before
        {"Wzory/BDR_0007.png", {1754 * 1.04, 1240}, portrait},
        {"Wzory/BDR_0007.pdf", {}, portrait},          // no size given
        {"Wzory/BDR_0001.wmf", {297, 210}, portrait},  // the shipped metafiles stay portrait
        {"Wzory/wzor 7.jpg", {297, 210}, portrait},    // so does a diploma's own picture
    };
    for (const auto& c : cases) {
        const SizedPicture picture(c.size);
        EXPECT_EQ(templatepage::orientation(c.file, picture), c.expected)
            << c.file << " " << c.size.width() << " x " << c.size.height();
    }
}

// Here the size comes out of real file contents instead of a stub. The bytes go to Picture::read
// along with the path, so the test itself writes no file into the folder. The rasters are 297 x
// 210 doubled.
TEST(TemplatePage, RealDesignsOfEachKindTellTheirOrientation) {
    QTemporaryDir dir;
    const struct {
        const char* file;
        QByteArray bytes;
        Orientation expected;
    } cases[] = {
        {"BDR_0002.pdf", designfiles::pdf({297, 210}), landscape},
        {"BDR_0003.svg", designfiles::svg({297, 210}), landscape},
        {"BDR_0004.png", designfiles::raster("png", {594, 420}), landscape},
        {"BDR_0005.jpg", designfiles::raster("jpg", {594, 420}), landscape},
        {"BDR_0006.pdf", designfiles::pdf(), portrait},
    };
    for (const auto& c : cases) {
        const QString path = dir.filePath(c.file);
        const std::unique_ptr<Picture> picture = Picture::read(path, c.bytes);
        EXPECT_EQ(templatepage::orientation(path, *picture), c.expected) << c.file;
    }
}

TEST(TemplatePage, TheGridTurnsWithThePage) {
    EXPECT_EQ(templatepage::grid(portrait), QSize(200, 280));
    EXPECT_EQ(templatepage::grid(landscape), QSize(280, 200));
}

// Each block keeps its share of the page: the centre stays the centre, the far
// corner the far corner, so nothing moves off the page.
TEST(TemplatePage, TurnedPositionsKeepTheirShareOfThePage) {
    // Turning to landscape multiplies left by 280/200 = 1.4 and divides top by 1.4, then rounds to
    // the nearest: 80, 60 gives 112 and 42.86, so 43. Turning to portrait does the reverse. A
    // block left of the page scales the same way, -20 to -28.
    const struct {
        QPoint from;
        Orientation to;
        QPoint expected;
    } cases[] = {
        {{100, 140}, landscape, {140, 100}}, {{200, 280}, landscape, {280, 200}},
        {{80, 60}, landscape, {112, 43}},  // 42.86
        {{50, 100}, landscape, {70, 71}},  // 71.43
        {{-20, 0}, landscape, {-28, 0}},     {{140, 100}, portrait, {100, 140}},
        {{112, 43}, portrait, {80, 60}},  // 60.2
        {{1, 1}, portrait, {1, 1}},       // 0.71 and 1.4
    };
    for (const auto& c : cases) {
        DiplomaState state = placed(c.from.x(), c.from.y());
        const Orientation from = c.to == landscape ? portrait : landscape;
        const DiplomaState turned = templatepage::turned(state, from, c.to);
        EXPECT_EQ(QPoint(turned.header.left, turned.header.top), c.expected) << c.from.x() << ", " << c.from.y();
        EXPECT_EQ(turned.header.font, state.header.font);
        EXPECT_EQ(turned.templateNumber, state.templateNumber);
    }
    // The largest left times 1.4 does not fit 32 bits and must stop at the limit instead of
    // wrapping round to a negative position. The top shrinks to -1533916890.7 and rounds to a
    // value that fits, so the scaling has to be exact at this size too.
    const std::int32_t most = std::numeric_limits<std::int32_t>::max();
    const DiplomaState far = templatepage::turned(placed(most, -most), portrait, landscape);
    EXPECT_EQ(far.header.left, most);
    EXPECT_EQ(far.header.top, -1533916891);
}

TEST(TemplatePage, PagingThereAndBackGivesBackTheVeryPositions) {
    // One object serves the whole test, as it must remember the positions it turned from. Plain
    // scaling could not bring the 2 back.
    templatepage::PositionTurns turns;
    // 2 on the top turns to 1.43, rounds to 1, and would come back as 1.
    const DiplomaState start = placed(3, 2);
    const DiplomaState there = turns.turn(start, portrait, landscape);
    EXPECT_EQ(QPoint(there.header.left, there.header.top), QPoint(4, 1));
    EXPECT_EQ(QPoint(there.recipient.left, there.recipient.top), QPoint(280, 200));
    // Turning to the same orientation changes nothing and must not disturb what is remembered, or
    // the next line would no longer get the start back.
    EXPECT_EQ(turns.turn(there, landscape, landscape), there);
    EXPECT_EQ(turns.turn(there, landscape, portrait), start);

    // A block moved on the landscape page is turned; the others come back as they were.
    DiplomaState moved = turns.turn(start, portrait, landscape);
    EXPECT_EQ(moved, there);
    // The body's left was turned from 50 to 70, so it is now 84 and comes back as 84 / 1.4 = 60.
    // The header was not touched and returns to its remembered 3, 2, although its top alone would
    // scale back to 1.
    moved.body.left += 14;
    const DiplomaState back = turns.turn(moved, landscape, portrait);
    EXPECT_EQ(QPoint(back.body.left, back.body.top), QPoint(60, 120));
    EXPECT_EQ(QPoint(back.header.left, back.header.top), QPoint(3, 2));
    EXPECT_EQ(turns.turn(back, portrait, landscape).body.left, 84);
}

// An empty result means that the shape is not A4 either way, which differs from portrait;
// orientation above answers portrait for such shapes. The sides are compared by ratio: 297 / 204
// is 1.456, about 2.9% over A4's 1.414, and passes, while 279 / 216 is 1.29 and does not. An empty
// size has no orientation.
TEST(TemplatePage, DesignsNearA4EitherWayHaveAnOrientation) {
    const struct {
        QSizeF size;
        std::optional<Orientation> expected;
    } cases[] = {
        {{210, 297}, portrait},     {{297, 210}, landscape},    {{216, 279}, std::nullopt},
        {{279, 216}, std::nullopt}, {{500, 500}, std::nullopt}, {{100, 297}, std::nullopt},
        {{}, std::nullopt},         {{206, 297}, portrait},     {{297, 204}, landscape},
    };
    for (const auto& c : cases)
        EXPECT_EQ(templatepage::a4Orientation(c.size), c.expected) << c.size.width() << " x " << c.size.height();
}
