#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

// How a spreadsheet shows a number: the cell's number format, read from a
// workbook's format code or style, applied the Polish way (decimal comma, a
// no-break space between thousands, Polish month and day names).
struct CellFormat {
    enum class Kind {
        General,  // the shortest form of the number
        Number,
        Scientific,
        DateTime,
    };
    // A piece of a date or time format.
    enum class Part {
        Text,
        Year2,
        Year4,
        Month,
        Month2,
        MonthShort,
        MonthLong,
        Day,
        Day2,
        DayShort,
        DayLong,
        Hour,
        Hour2,
        ElapsedHours,
        Minute,
        Minute2,
        Second,
        Second2,
        AmPm,
    };
    struct DatePart {
        Part part;
        QString text;
    };

    Kind kind = Kind::General;
    // Number and Scientific: digits after the comma, at least `fixedDecimals` of them.
    int decimals = 0;
    int fixedDecimals = 0;
    int integerDigits = 1;
    bool grouping = false;
    bool percent = false;
    // Whether the sign is written by the format itself (a section for negatives).
    bool ownSign = false;
    // A section of text alone ("-" for zero) shows no digits.
    bool digits = true;
    QString prefix;
    QString suffix;
    std::vector<DatePart> date;
};

// A format code parsed once, however many cells share it: its sections for
// positive, negative and zero values.
class FormatCode {
public:
    explicit FormatCode(const QString& code);
    // The section a value is shown by, since negatives and zero may have their own.
    const CellFormat& forValue(double value) const;

private:
    std::vector<CellFormat> sections_;
};

namespace cellformat {

// A workbook's format code ("0.00", "#,##0 zł", "DD.MM.YYYY", "0%;[Red]-0%").
// The section for `value` is picked, since negatives and zero may have their own.
CellFormat fromCode(const QString& code, double value);

// Built-in format numbers as Excel files use them; the dates among them show as
// DD.MM.YYYY, whatever the writer's own country.
CellFormat builtIn(int id, double value);
QString builtInCode(int id);

// The date format every workbook understands: DD.MM.YYYY.
CellFormat dayMonthYear();

// Dates and times count days from the end of 1899, or from 1904 in workbooks that say so;
// a number no date can be (before the system's start, past 9999) shows as a number.
// Digits past the 15th significant one are zeros, as spreadsheets keep no more.
// A value that is no finite number shows as nothing: readers refuse such cells.
QString show(double value, const CellFormat& format, bool from1904 = false);
QDateTime fromSerial(double serial, bool from1904);
QString showDateTime(const QDateTime& moment, const CellFormat& format);

QString general(double value);

QString yes();
QString no();

// An error value as a Polish spreadsheet shows it: "#DIV/0!" as "#DZIEL/0!". Text
// that names no error stays as it is.
QString error(const QString& shown);
// The same for the error codes of Excel 97–2003 files; an unknown code shows as "#N/D!".
QString errorCode(int code);

}  // namespace cellformat
