/*
 * Pins down small conversions: doubles to whole numbers, dates and times to text, and stored
 * colour numbers to QColor and back. The date and time cases pass their locale explicitly, so the
 * settings of the machine do not decide the result.
 */
#include "shared/model/core/clockformat.h"
#include "shared/model/core/colorvalue.h"
#include "shared/model/core/rounding.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    // Only exact ties go to the even side: 2.5 gives 2 and 3.5 gives 4. Other values go to the
    // nearest number, so 26 / 1.7 = 15.29 gives 15.
    const std::pair<double, int> cases[] = {{2.5, 2},       {3.5, 4},       {-2.5, -2},     {12.5, 12}, {26.0 / 3, 9},
                                            {48.0 / 3, 16}, {26 / 1.7, 15}, {206.666, 207}, {0.5, 0}};
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(roundHalfEven(value), expected) << value;
}

TEST(ClockFormat, DateUsesTheLocaleSeparatorAndFourDigitYears) {
    const QDate date(2026, 3, 7);
    EXPECT_EQ(clockformat::shortDate(date, QLocale(QLocale::Polish, QLocale::Poland)), "07.03.2026");
    // The day stays before the month here too; only the separator follows the locale.
    EXPECT_EQ(clockformat::shortDate(date, QLocale(QLocale::English, QLocale::UnitedStates)), "07/03/2026");
    EXPECT_EQ(clockformat::shortDate(date, QLocale(QLocale::German, QLocale::Germany)), "07.03.2026");
}

TEST(ClockFormat, LongTimeHasNoTimeZoneAndFitsTheHistoryField) {
    const QTime time(9, 5, 7);
    for (const QLocale& locale :
         {QLocale(QLocale::Polish, QLocale::Poland), QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c(),
          QLocale(QLocale::Japanese, QLocale::Japan)}) {
        const QString text = clockformat::longTime(time, locale);
        EXPECT_LE(text.size(), 15) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("05"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("UTC")) || text.contains(QStringLiteral("CET")))
            << text.toStdString();
    }
    EXPECT_EQ(clockformat::longTime(time, QLocale(QLocale::Polish, QLocale::Poland)), "09:05:07");
}

TEST(ColorValue, RgbAndSystemCodes) {
    EXPECT_EQ(colorvalue::toColor(0x000000FFu), QColor(255, 0, 0));
    // Red sits in the lowest byte: 0x00FF8000 splits into blue 255, green 128 and red 0.
    EXPECT_EQ(colorvalue::toColor(0x00FF8000u), QColor(0, 128, 255));
    EXPECT_EQ(colorvalue::fromColor(QColor(255, 0, 0)), 0x000000FFu);
    EXPECT_TRUE(colorvalue::isSystemColor(colorvalue::windowText));
    EXPECT_FALSE(colorvalue::isSystemColor(0x00FFFFFFu));
    // The match is with the palette's Text role, not its WindowText role.
    EXPECT_EQ(colorvalue::toColor(colorvalue::windowText), QGuiApplication::palette().color(QPalette::Text));
}
