/*
 * Pins down the text a cell shows for a number under a spreadsheet format code, and the Polish
 * names of spreadsheet errors. Tables of code, value and expected text go through parsing and
 * display together. Built-in format numbers, the second date system and time spans are checked
 * after them.
 */
#include "laurex/model/classlist/cellformat.h"

#include <gtest/gtest.h>

TEST(CellFormat, ShowsNumbersAndDatesTheWayAPolishSpreadsheetDoes) {
    struct Case {
        const char* code;
        double value;
        QString shown;
    };
    // Thousands are grouped with a no-break space, so an expectation typed with an ordinary space
    // would fail.
    const QString nbsp(QChar(0x00A0));
    // Halves round away from zero: 4.5 under "0" gives 5 and -4.755 under "0.00" gives -4,76.
    // Serial 40980 is 12 March 2012, and its fraction .5 is noon. A month takes the genitive
    // beside a day (12 marca) and the nominative without one (marzec).
    const Case cases[] = {
        {"General", 17, "17"},
        {"General", 4.5, "4,5"},
        {"General", 4.7500000001, "4,75"},
        {"General", -0.25, "-0,25"},
        {"0.00", 4.75, "4,75"},
        {"0.00", 5, "5,00"},
        {"0.00", -4.755, "-4,76"},
        {"0", 4.5, "5"},
        {"#,##0", 1234567, "1" + nbsp + "234" + nbsp + "567"},
        {"#,##0.00\\ \"zł\"", 1234.5, "1" + nbsp + "234,50 zł"},
        {"#.##", 0.5, ",5"},
        {"0.0#", 2.345, "2,35"},
        {"0.0#", 2.3, "2,3"},
        {"0%", 0.95, "95%"},
        {"0.00%", 0.9512, "95,12%"},
        {"0.00E+00", 12345, "1,23E+04"},
        {"0.00;[Red]\\(0.00\\)", -3, "(3,00)"},
        {"0;-0;\"zero\"", 0, "zero"},
        {"[$-415]0.00", 1, "1,00"},
        {"000", 7, "007"},
        {"# ?/?", 0.5, "0,5"},
        {"DD.MM.YYYY", 40980, "12.03.2012"},
        {"dd\\.mm\\.yyyy", 40980, "12.03.2012"},
        {"yyyy-mm-dd hh:mm", 40980.5, "2012-03-12 12:00"},
        {"d mmmm yyyy", 40980, "12 marca 2012"},
        {"mmmm yyyy", 40980, "marzec 2012"},
        {"dddd", 40980, QStringLiteral("poniedziałek")},
        {"h:mm AM/PM", 0.75, "6:00 PM"},
        {"h:mm AM/PM", 0.5, "12:00 PM"},
        {"h:mm AM/PM", 0, "12:00 AM"},
        {"h:mm AM/PM", 0.25, "6:00 AM"},
        {"[h]:mm", 1.5, "36:00"},
        // Spans count whole days from the serial number, the phantom 29 February 1900 too.
        {"[h]:mm", 59.5, "1428:00"},
        {"[h]:mm", 60.5, "1452:00"},
        {"[h]:mm", 100, "2400:00"},
        {"mm:ss", 0.0006944444, "01:00"},
        {"DD.MM.YYYY", 59, "28.02.1900"},
        {"DD.MM.YYYY", 61, "01.03.1900"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The value is passed twice: fromCode needs it to choose among sections split by
        // semicolons, show to print it. With "0;-0;\"zero\"" the value 0 takes the third section.
        EXPECT_EQ(cellformat::show(c.value, cellformat::fromCode(QString::fromUtf8(c.code), c.value)), c.shown)
            << c.value;
    }
    EXPECT_EQ(cellformat::show(40980, cellformat::builtIn(14, 40980)), "12.03.2012");
    EXPECT_EQ(cellformat::show(40980, cellformat::builtIn(22, 40980)), "12.03.2012 00:00");
    // With true, days count from 1 January 1904, so serial 0 is already a date.
    EXPECT_EQ(cellformat::show(0, cellformat::builtIn(14, 0), true), "01.01.1904");
    EXPECT_EQ(cellformat::show(3, cellformat::builtIn(0, 3)), "3");
    // A moment read as a date and time spans as far as its serial number would.
    EXPECT_EQ(cellformat::showDateTime(QDateTime(QDate(1900, 4, 9), QTime(12, 0)), cellformat::fromCode("[h]:mm", 0)),
              "2412:00");
}

TEST(CellFormat, ShowsErrorsAsAPolishSpreadsheetDoes) {
    struct Case {
        int code;
        const char* english;
        const char16_t* polish;
    };
    const Case cases[] = {
        {0x00, "#NULL!", u"#ZERO!"}, {0x07, "#DIV/0!", u"#DZIEL/0!"}, {0x0F, "#VALUE!", u"#ARG!"},
        {0x17, "#REF!", u"#ADR!"},   {0x1D, "#NAME?", u"#NAZWA?"},    {0x24, "#NUM!", u"#LICZBA!"},
        {0x2A, "#N/A", u"#N/D!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.english);
        // The same error can arrive as a name or as a number, and both ways must end in the same
        // Polish text.
        EXPECT_EQ(cellformat::error(QString::fromLatin1(c.english)), QString::fromUtf16(c.polish));
        EXPECT_EQ(cellformat::errorCode(c.code), QString::fromUtf16(c.polish));
        // Already Polish, it stays.
        EXPECT_EQ(cellformat::error(QString::fromUtf16(c.polish)), QString::fromUtf16(c.polish));
    }
    // A text that merely starts like an error name is left alone, and a number outside the table
    // falls back to #N/D!.
    EXPECT_EQ(cellformat::error(QStringLiteral("#n/a tekst")), QStringLiteral("#n/a tekst"));
    EXPECT_EQ(cellformat::errorCode(0x99), QStringLiteral("#N/D!"));
}
