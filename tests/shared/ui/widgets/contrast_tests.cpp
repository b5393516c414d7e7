#include "shared/ui/widgets/contrast.h"

#include <gtest/gtest.h>

// Known ratios from the accessibility guidelines' formula, worked out by hand; pure
// colours tell the channels' weights apart, the greys stand either side of 4.5 : 1.
TEST(Contrast, RatiosMatchTheGuidelinesReferenceValues) {
    const struct {
        QColor text, background;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.00},
        {Qt::white, QColor(0, 0, 255), 8.59},
        {Qt::black, QColor(0, 0, 255), 2.44},
        {Qt::black, QColor(255, 0, 0), 5.25},
        {Qt::white, QColor(255, 0, 0), 4.00},
        {Qt::black, QColor(0, 255, 0), 15.30},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0x59, 0x59, 0x59), Qt::white, 7.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.name().toStdString() + " on " + c.background.name().toStdString());
        EXPECT_NEAR(contrast::ratio(c.text, c.background), c.ratio, 0.005);
        EXPECT_NEAR(contrast::ratio(c.background, c.text), c.ratio, 0.005);
    }
}

// A selection's colour moves only as far as its text needs, and keeps its hue.
TEST(ReadableSelection, SelectedTextReadsAtLeastAt4Point5AndReadableOnesStayAsTheyAre) {
    struct Case {
        const char* what;
        QColor selection, text;
        bool changes;
    };
    const Case cases[] = {
        {"the toolkit's own blue under white", QColor(0x30, 0x8c, 0xc6), Qt::white, true},
        {"a pale blue under white", QColor(0x9e, 0xc5, 0xff), Qt::white, true},
        {"a dark blue under near-black", QColor(0x30, 0x50, 0xa0), QColor(0x20, 0x20, 0x20), true},
        {"navy under white", QColor(0, 0, 128), Qt::white, false},
        {"light grey under black", QColor(0xd0, 0xd0, 0xd0), Qt::black, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QPalette palette;
        palette.setColor(QPalette::Highlight, c.selection);
        palette.setColor(QPalette::HighlightedText, c.text);
        const QPalette readable = contrast::withReadableSelection(palette);
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            const QColor selection = readable.color(group, QPalette::Highlight);
            EXPECT_GE(contrast::ratio(selection, c.text), 4.5);
            EXPECT_EQ(selection != c.selection, c.changes) << selection.name().toStdString();
            EXPECT_NEAR(selection.hsvHueF(), c.selection.hsvHueF(), 0.02);
            EXPECT_EQ(readable.color(group, QPalette::HighlightedText), c.text);
        }
    }
}

// Texts and focus frames take black or white by what they stand on; lightness alone
// would put white on a bright green or yellow.
TEST(InkOn, TakesWhicheverOfBlackAndWhiteStandsOutMore) {
    const QColor backgrounds[] = {
        Qt::white,           QColor(240, 240, 240), Qt::black,         QColor(53, 53, 53),    QColor(0, 255, 0),
        QColor(255, 255, 0), QColor(0, 0, 128),     QColor(128, 0, 0), QColor(128, 128, 128), QColor(0, 200, 0)};
    for (const QColor& background : backgrounds) {
        const QColor ink = contrast::inkOn(background);
        const QColor other = ink == Qt::black ? Qt::white : Qt::black;
        EXPECT_TRUE(ink == Qt::black || ink == Qt::white);
        EXPECT_GE(contrast::ratio(ink, background), contrast::ratio(other, background))
            << background.name().toStdString();
    }
}
