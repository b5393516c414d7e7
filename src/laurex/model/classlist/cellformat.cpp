/*
 * Turns a spreadsheet number and its format code into the text shown for it. FormatCode splits a
 * code into sections, cuts each into tokens and builds one CellFormat per section: a date if a
 * date letter occurs in it, otherwise a number. show() then sends dates through fromSerial() and
 * shownAt(), and numbers through number(), which rounds decimal digits held as strings and not the
 * binary value. A number that fits no date falls back to general(). The names of errors and truth
 * values stand apart from this path.
 */
#include "laurex/model/classlist/cellformat.h"

#include <QLocale>
#include <QStringList>

#include <cmath>

namespace cellformat {
namespace {

using Part = CellFormat::Part;

const QChar noBreakSpace(0x00A0);

// Sections split at semicolons outside quotes, brackets and escapes.
QStringList sections(const QString& code) {
    // Starts with one empty section, so the list is never empty: an empty code still gives one
    // section, which FormatCode::forValue() counts on.
    QStringList out{QString()};
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        // An escaped pair is copied whole, backslash included, so "\;" does not split and tokens()
        // still sees the escape. Quotes and brackets are kept for the same reason.
        if (!quoted && !bracket && c == u'\\' && i + 1 < code.size()) {
            out.back() += c;
            out.back() += code[++i];
            continue;
        }
        if (c == u'"' && !bracket)
            quoted = !quoted;
        else if (c == u'[' && !quoted)
            bracket = true;
        else if (c == u']' && !quoted)
            bracket = false;
        else if (c == u';' && !quoted && !bracket) {
            // "0;;" gives "0" and two empty sections; an empty section shows nothing, which hides
            // negatives and zeros.
            out.append(QString());
            continue;
        }
        out.back() += c;
    }
    return out;
}

// "[$zł-415]" shows "zł"; colours, locales and conditions show nothing.
QString bracketText(const QString& inside) {
    if (!inside.startsWith(u'$'))
        return {};
    const qsizetype dash = inside.indexOf(u'-');
    // With no dash the length is -1, which takes the rest: "$€" gives "€". In "$-415" the dash is
    // at 1, so the length is 0 and a bare locale shows nothing.
    return inside.mid(1, dash < 0 ? -1 : dash - 1);
}

bool isElapsed(const QString& inside) {
    const QString lower = inside.toLower();
    // Only a run of one letter passes, such as "h" or "mm". Without the emptiness test an empty
    // bracket would pass too, as its counts and size are all 0.
    return !lower.isEmpty() && (lower.count(u'h') == lower.size() || lower.count(u'm') == lower.size() ||
                                lower.count(u's') == lower.size());
}

// One token of a section: literal text, or a run of one format letter.
struct Token {
    QString text;
    QChar letter;  // lower-case; null for text
    int count = 0;
};

// The order of the tests matters: quotes, escapes and brackets come first, so letters inside them
// are not taken for format letters, and whole words come before single letters.
std::vector<Token> tokens(const QString& section) {
    std::vector<Token> out;
    const auto text = [&](const QString& t) {
        if (t.isEmpty())
            return;
        if (!out.empty() && out.back().letter.isNull())
            out.back().text += t;
        else
            out.push_back({t, QChar(), 0});
    };
    for (qsizetype i = 0; i < section.size(); ++i) {
        const QChar c = section[i];
        if (c == u'"') {
            const qsizetype end = section.indexOf(u'"', i + 1);
            text(section.mid(i + 1, end < 0 ? -1 : end - i - 1));
            // An unclosed quote takes the rest of the section, and this index then ends the loop.
            i = end < 0 ? section.size() : end;
        } else if (c == u'\\' && i + 1 < section.size()) {
            text(section[++i]);
        } else if (c == u'_' && i + 1 < section.size()) {
            ++i;
            // The underscore asks for a gap as wide as the next character; a plain space stands in
            // for it and the character is dropped.
            text(QStringLiteral(" "));
        } else if (c == u'*' && i + 1 < section.size()) {
            // The asterisk repeats the next character to fill the cell's width, which is not known
            // here, so both are dropped.
            ++i;
        } else if (c == u'[') {
            const qsizetype end = section.indexOf(u']', i + 1);
            const QString inside = section.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (isElapsed(inside))
                out.push_back({QString(), QChar(u'['), 1});
            else
                text(bracketText(inside));
            i = end < 0 ? section.size() : end;
        } else if (section.mid(i, 5).compare(QStringLiteral("AM/PM"), Qt::CaseInsensitive) == 0) {
            // Matched as a whole, or its M's would be read as months or minutes.
            out.push_back({QString(), QChar(u'a'), 1});
            i += 4;
        } else if (section.mid(i, 3).compare(QStringLiteral("A/P"), Qt::CaseInsensitive) == 0) {
            out.push_back({QString(), QChar(u'a'), 1});
            i += 2;
        } else if (section.mid(i, 7).compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) {
            // Matched as a whole, or its e's would be read as years.
            out.push_back({QString(), QChar(u'g'), 1});
            i += 6;
        } else if (c.toUpper() == u'E' && i + 1 < section.size() &&
                   (section[i + 1] == u'+' || section[i + 1] == u'-')) {
            // The capital letter keeps the exponent apart from the year letter e. The sign is
            // consumed but not stored, as scientific() writes one in either case.
            out.push_back({QString(), QChar(u'E'), 1});
            ++i;
        } else if (QStringLiteral("ymdhse").contains(c.toLower())) {
            const QChar letter = c.toLower() == u'e' ? QChar(u'y') : c.toLower();
            int count = 1;
            while (i + 1 < section.size() && section[i + 1].toLower() == c.toLower())
                ++i, ++count;
            out.push_back({QString(), letter, count});
        } else if (QStringLiteral("0#?.,%/@").contains(c)) {
            // One token for each character, with the character kept as text: dateFormat() prints
            // separators from it, and numberFormat() counts every 0, # and ? singly.
            out.push_back({QString(c), c, 1});
        } else {
            text(QString(c));
        }
    }
    return out;
}

bool isDateLetter(QChar letter) { return QStringLiteral("ymdhs[a").contains(letter); }

CellFormat dateFormat(const std::vector<Token>& parts) {
    CellFormat format;
    format.kind = CellFormat::Kind::DateTime;
    // Settled before the main loop because AM/PM usually stands after the hour it changes, as in
    // "h:mm AM/PM".
    bool twelveHours = false;
    for (const Token& token : parts)
        twelveHours = twelveHours || token.letter == u'a';
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Token& token = parts[i];
        const auto add = [&](Part part) { format.date.push_back({part, QString()}); };
        // In "ss.00" the point goes with the zeros after it; in "dd.mm" a month follows the point,
        // so it stays.
        if (token.letter.isNull() || token.letter == u'.' || token.letter == u',' || token.letter == u'/' ||
            token.letter == u'0') {
            // Fractions of a second are not shown; separators are.
            if (token.letter != u'0' && !(token.letter == u'.' && i + 1 < parts.size() && parts[i + 1].letter == u'0'))
                format.date.push_back({Part::Text, token.text});
            continue;
        }
        switch (token.letter.unicode()) {
        case 'y': add(token.count <= 2 ? Part::Year2 : Part::Year4); break;
        case 'd':
            add(token.count == 1   ? Part::Day
                : token.count == 2 ? Part::Day2
                : token.count == 3 ? Part::DayShort
                                   : Part::DayLong);
            break;
        case 'h': add(twelveHours ? Part::Hour : token.count == 1 ? Part::Hour : Part::Hour2); break;
        case 's': add(token.count == 1 ? Part::Second : Part::Second2); break;
        case '[': add(Part::ElapsedHours); break;
        case 'a': add(Part::AmPm); break;
        // The nearest date letter on each side decides; text and separators are passed over. In
        // "dd.mm.yyyy hh:mm" the first mm has d before it and y after it, so it is the month,
        // while the second has h before it.
        case 'm': {
            // Minutes follow hours or come before seconds; otherwise it is the month.
            bool minute = false;
            for (std::size_t j = i; j-- > 0;)
                if (!parts[j].letter.isNull() && isDateLetter(parts[j].letter)) {
                    minute = parts[j].letter == u'h' || parts[j].letter == u'[';
                    break;
                }
            for (std::size_t j = i + 1; !minute && j < parts.size(); ++j)
                if (!parts[j].letter.isNull() && isDateLetter(parts[j].letter)) {
                    minute = parts[j].letter == u's';
                    break;
                }
            if (minute)
                add(token.count == 1 ? Part::Minute : Part::Minute2);
            else
                add(token.count == 1   ? Part::Month
                    : token.count == 2 ? Part::Month2
                    : token.count == 3 ? Part::MonthShort
                                       : Part::MonthLong);
            break;
        }
        default: break;
        }
    }
    return format;
}

// Expects a section without date letters. "#,##0.0#" gives grouping, one required integer digit,
// two decimals and one fixed decimal.
CellFormat numberFormat(const std::vector<Token>& parts) {
    CellFormat format;
    format.kind = CellFormat::Kind::Number;
    bool seenDigit = false;
    bool afterPoint = false;
    bool exponent = false;
    int integerZeros = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Token& token = parts[i];
        const QChar c = token.letter;
        if (c == u'g') {
            format.kind = CellFormat::Kind::General;
            seenDigit = true;
        } else if (c == u'0' || c == u'#' || c == u'?') {
            // Zeros after the E belong to the exponent; counted here, they would raise "0.00E+00"
            // from two decimals to four.
            if (exponent)
                continue;
            seenDigit = true;
            if (afterPoint) {
                // Spreadsheets offer no more places than this.
                format.decimals = std::min(format.decimals + 1, 30);
                // The last 0 decides how many places are fixed: "0.#0" fixes both.
                if (c == u'0')
                    format.fixedDecimals = format.decimals;
            } else if (c == u'0') {
                ++integerZeros;
            }
        } else if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            format.grouping = format.grouping || (seenDigit && !afterPoint);
        } else if (c == u'E') {
            exponent = true;
            format.kind = CellFormat::Kind::Scientific;
        } else if (c == u'/') {
            return {};  // fractions are shown in their shortest form
        } else if (c == u'%' || c.isNull() || c == u'@' || isDateLetter(c)) {
            const QString text = c == u'%' ? QStringLiteral("%") : token.text;
            format.percent = format.percent || c == u'%';
            // The first digit placeholder divides prefix from suffix, so "0%" has "%" as its
            // suffix.
            if (!seenDigit)
                format.prefix += text;
            else
                format.suffix += text;
        }
    }
    format.integerDigits = integerZeros;
    // A section with no placeholder, such as a quoted dash for zero, makes number() write the
    // prefix and suffix alone.
    format.digits = seenDigit;
    return format;
}

QString groupThousands(const QString& digits) {
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        // Counted by the digits still to come: in "1234567" a space falls where 6 and then 3 are
        // left, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += noBreakSpace;
        out += digits[i];
    }
    return out;
}

// A number's 15 significant digits, as spreadsheets keep them, and the power of
// ten of the first: 3.14159 is "314159000000000", 0.
struct Decimal {
    QString digits;
    int exponent = 0;
};

// The magnitude must be finite and not negative, since the cutting below relies on fixed
// positions. 3.14159 prints as "3.14159000000000e+00", from which the first digit, the 14 after
// the point and the exponent are taken.
Decimal decimal(double magnitude) {
    if (magnitude == 0)
        return {QString(15, u'0'), 0};
    const QString text = QString::number(magnitude, 'e', 14);
    const qsizetype e = text.indexOf(u'e');
    return {text.left(1) + text.mid(2, e - 2), text.mid(e + 1).toInt()};
}

// Rounds "integer.fraction" half up to `decimals` places, carrying into the integer.
void roundAt(QString& integer, QString& fraction, int decimals) {
    if (fraction.size() <= decimals) {
        fraction += QString(decimals - fraction.size(), u'0');
        return;
    }
    const bool up = fraction[decimals] >= u'5';
    fraction.truncate(decimals);
    if (!up)
        return;
    // Joined so that a carry can run from the fraction into the integer: 9.996 to two places is
    // "999", becomes "1000" and is split from the right into "10" and "00". The integer may gain a
    // digit this way, which scientific() has to undo.
    QString all = integer + fraction;
    qsizetype i = all.size() - 1;
    for (; i >= 0 && all[i] == u'9'; --i)
        all[i] = u'0';
    if (i < 0)
        all.prepend(u'1');
    else
        all[i] = QChar(all[i].unicode() + 1);
    integer = all.left(all.size() - decimals);
    fraction = all.right(decimals);
}

// The digits with the fraction's optional zeros dropped and the integer's required ones added.
QString layOut(QString whole, QString fraction, const CellFormat& format) {
    // Trimmed first, because the test on the whole part asks whether any fraction is left: 0.5
    // under "#.##" becomes ",5", but 0 keeps its "0".
    while (fraction.size() > format.fixedDecimals && fraction.endsWith(u'0'))
        fraction.chop(1);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole == u'0' && format.integerDigits == 0 && !fraction.isEmpty())
        whole.clear();
    while (whole.size() < format.integerDigits)
        whole.prepend(u'0');
    // Grouping comes after the padding so that added zeros are grouped too: 7 under "0,000" is "0
    // 007".
    if (format.grouping)
        whole = groupThousands(whole);
    return fraction.isEmpty() ? whole : whole + u',' + fraction;
}

QString fixed(double value, const CellFormat& format) {
    // Spreadsheets round the value as shown to 15 digits first: 4.755 is 4,76, not 4,75.
    const Decimal shown = decimal(std::fabs(value));
    QString whole;
    QString fraction;
    if (shown.exponent >= 0) {
        // 1234.5 has four whole digits and the rest is its fraction. 1e20 has 21, of which 15 are
        // held, so six zeros are added.
        const qsizetype wholeDigits = static_cast<qsizetype>(shown.exponent) + 1;
        whole = shown.digits.left(wholeDigits) + QString(std::max<qsizetype>(0, wholeDigits - 15), u'0');
        fraction = shown.digits.mid(wholeDigits);
    } else {
        whole = QStringLiteral("0");
        // 0.05 has the exponent -2, so one zero goes before its digits and the fraction starts
        // "05".
        fraction = QString(-shown.exponent - 1, u'0') + shown.digits;
    }
    roundAt(whole, fraction, format.decimals);
    return layOut(whole, fraction, format);
}

QString scientific(double value, const CellFormat& format) {
    Decimal shown = decimal(std::fabs(value));
    QString whole = shown.digits.left(1);
    QString fraction = shown.digits.mid(1);
    roundAt(whole, fraction, format.decimals);
    if (whole.size() > 1) {
        // 9.99 to one decimal is 1.0E+01.
        fraction = whole.mid(1) + fraction;
        fraction.chop(whole.size() - 1);
        whole.truncate(1);
        shown.exponent += 1;
    }
    if (value == 0)
        shown.exponent = 0;
    // The mantissa has one integer digit whatever the code asks for, so the copy drops grouping
    // and extra required zeros.
    CellFormat digits = format;
    digits.grouping = false;
    digits.integerDigits = 1;
    return layOut(whole, fraction, digits) + (shown.exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QStringLiteral("%1").arg(std::abs(shown.exponent), 2, 10, QLatin1Char('0'));
}

QString number(double value, const CellFormat& format) {
    if (!format.digits)
        return format.prefix + format.suffix;
    double shown = format.percent ? value * 100 : value;
    // Multiplying by 100 can overflow, so general() gets the value as it was before; for one that
    // is itself not finite it returns nothing.
    if (!std::isfinite(shown))
        return general(value);
    QString digits;
    if (format.kind == CellFormat::Kind::General)
        digits = general(std::fabs(shown));
    else if (format.kind == CellFormat::Kind::Scientific)
        digits = scientific(shown, format);
    else
        digits = fixed(shown, format);
    // The minus depends on the digits after rounding: -0.001 under "0.00" shows "0,00", not
    // "-0,00".
    bool nonZero = false;
    for (const QChar c : digits)
        nonZero = nonZero || (c >= u'1' && c <= u'9');
    const bool minus = shown < 0 && !format.ownSign && nonZero;
    return (minus ? QStringLiteral("-") : QString()) + format.prefix + digits + format.suffix;
}

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

}  // namespace

// The result must be a copy, as forValue() returns a reference into a FormatCode that is gone once
// the statement ends.
CellFormat fromCode(const QString& code, double value) { return FormatCode(code).forValue(value); }

QString builtInCode(int id) {
    // The second section of a pair needs its own "-", because number() writes no minus for it;
    // "[Red]" shows nothing. Numbers not listed, such as 0, 12 and 13, show as General.
    switch (id) {
    case 1: return QStringLiteral("0");
    case 2: return QStringLiteral("0.00");
    case 3: return QStringLiteral("#,##0");
    case 4: return QStringLiteral("#,##0.00");
    case 5:
    case 37: return QStringLiteral("#,##0;-#,##0");
    case 6:
    case 38: return QStringLiteral("#,##0;[Red]-#,##0");
    case 7:
    case 39: return QStringLiteral("#,##0.00;-#,##0.00");
    case 8:
    case 40: return QStringLiteral("#,##0.00;[Red]-#,##0.00");
    case 9: return QStringLiteral("0%");
    case 10: return QStringLiteral("0.00%");
    case 11: return QStringLiteral("0.00E+00");
    case 14:
    case 15:
    case 16:
    case 17: return QStringLiteral("dd.mm.yyyy");
    case 18:
    case 20: return QStringLiteral("hh:mm");
    case 19:
    case 21: return QStringLiteral("hh:mm:ss");
    case 22: return QStringLiteral("dd.mm.yyyy hh:mm");
    case 45:
    case 47: return QStringLiteral("mm:ss");
    case 46: return QStringLiteral("[h]:mm:ss");
    case 48: return QStringLiteral("0.0E+00");
    default: return QStringLiteral("General");
    }
}

CellFormat builtIn(int id, double value) { return fromCode(builtInCode(id), value); }

CellFormat dayMonthYear() { return fromCode(QStringLiteral("dd.mm.yyyy"), 0); }

QString general(double value) {
    if (!std::isfinite(value))
        return {};
    // The bound keeps the cast within qint64 and decides the notation: 12345678901 is written in
    // full, while 1e11 goes on to become "1E+11".
    if (value == std::trunc(value) && std::fabs(value) < 1e11)
        return QString::number(static_cast<qint64>(value));
    // Below 1 one significant digit fewer is kept: a third shows as "0,333333333".
    QString text = QString::number(value, 'g', std::fabs(value) < 1 ? 9 : 10);
    text.replace(u'.', u',');
    text.replace(QStringLiteral("e"), QStringLiteral("E"));
    return text;
}

QDateTime fromSerial(double serial, bool from1904) {
    // The upper bound is the serial of the day after 31 December 9999 in the 1900 system.
    if (!std::isfinite(serial) || serial < 0 || serial >= 2958466)
        return {};
    // Rounded to whole seconds before the days are split off, so a time a hair before midnight
    // moves to the next day and the rest stays below 86400.
    qint64 seconds = std::llround(serial * 86400.0);
    qint64 days = seconds / 86400;
    seconds %= 86400;
    QDate date;
    // In the 1900 system the serials 59 and 60 both become 28 February, and 61 is 1 March.
    if (from1904)
        date = QDate(1904, 1, 1).addDays(days);
    else
        // The 1900 system counts a 29 February 1900 that never was.
        date = QDate(1899, 12, 31).addDays(days >= 60 ? days - 1 : days);
    // Still needed after the check on the serial: the 1904 system starts later, and rounding up at
    // the very end of 9999 reaches the next year.
    if (date.year() > 9999)
        return {};
    return QDateTime(date, QTime(0, 0).addSecs(static_cast<int>(seconds)));
}

namespace {

// `hours`: the whole hours a span format ("[h]") shows.
QString shownAt(const QDateTime& moment, const CellFormat& format, qint64 hours) {
    if (!moment.isValid())
        return {};
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    const QDate date = moment.date();
    const QTime time = moment.time();
    // Only a day number calls for the inflected month name; a weekday name does not.
    bool withDay = false;
    for (const CellFormat::DatePart& piece : format.date)
        withDay = withDay || piece.part == Part::Day || piece.part == Part::Day2;
    QString out;
    for (const CellFormat::DatePart& piece : format.date) {
        switch (piece.part) {
        case Part::Text: out += piece.text; break;
        case Part::Year2: out += twoDigits(date.year() % 100); break;
        case Part::Year4: out += QString::number(date.year()); break;
        case Part::Month: out += QString::number(date.month()); break;
        case Part::Month2: out += twoDigits(date.month()); break;
        case Part::MonthShort: out += polish.standaloneMonthName(date.month(), QLocale::ShortFormat); break;
        case Part::MonthLong:
            // "12 marca 2012", but "marzec 2012".
            out += withDay ? polish.monthName(date.month()) : polish.standaloneMonthName(date.month());
            break;
        case Part::Day: out += QString::number(date.day()); break;
        case Part::Day2: out += twoDigits(date.day()); break;
        case Part::DayShort: out += polish.dayName(date.dayOfWeek(), QLocale::ShortFormat); break;
        case Part::DayLong: out += polish.dayName(date.dayOfWeek()); break;
        case Part::Hour: {
            bool twelve = false;
            for (const CellFormat::DatePart& other : format.date)
                twelve = twelve || other.part == Part::AmPm;
            // Hours 0 and 12 show as 12, and 13 shows as 1.
            out += QString::number(twelve ? (time.hour() + 11) % 12 + 1 : time.hour());
            break;
        }
        case Part::Hour2: out += twoDigits(time.hour()); break;
        case Part::ElapsedHours: out += QString::number(hours); break;
        case Part::Minute: out += QString::number(time.minute()); break;
        case Part::Minute2: out += twoDigits(time.minute()); break;
        case Part::Second: out += QString::number(time.second()); break;
        case Part::Second2: out += twoDigits(time.second()); break;
        case Part::AmPm: out += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"); break;
        }
    }
    return out;
}

}  // namespace

QString showDateTime(const QDateTime& moment, const CellFormat& format) {
    // Counted as the serial number counts, the phantom 29 February 1900 included.
    qint64 days = QDate(1899, 12, 31).daysTo(moment.date());
    // 1 March 1900 is 60 days after 31 December 1899 but has the serial 61. For an invalid moment
    // the count does not matter, as shownAt() returns nothing.
    if (days >= 60)
        ++days;
    return shownAt(moment, format, days * 24 + moment.time().hour());
}

QString show(double value, const CellFormat& format, bool from1904) {
    if (format.kind == CellFormat::Kind::DateTime) {
        // 1.5 under "[h]:mm" is noon on 1 January 1900 with 36 whole hours, so it shows "36:00".
        // The hours are rounded to seconds as in fromSerial(); otherwise they could disagree with
        // the minutes.
        const QDateTime moment = fromSerial(value, from1904);
        // A number no date can be shows as a number; a span is the number itself,
        // whichever day it would fall on.
        return moment.isValid() ? shownAt(moment, format, std::llround(value * 86400.0) / 3600) : general(value);
    }
    // A section for negatives writes its own sign, so it gets the magnitude: -5 under "0;(0)"
    // shows "(5)".
    return number(format.ownSign ? std::fabs(value) : value, format);
}

QString yes() { return QStringLiteral("PRAWDA"); }
QString no() { return QStringLiteral("FAŁSZ"); }

namespace {

struct ErrorName {
    int code;
    const char* english;
    const char16_t* polish;
};

// error() finds a row by its English text and errorCode() by its number, so a new error needs all
// three values.
constexpr ErrorName errorNames[] = {
    {0x00, "#NULL!", u"#ZERO!"}, {0x07, "#DIV/0!", u"#DZIEL/0!"}, {0x0F, "#VALUE!", u"#ARG!"},
    {0x17, "#REF!", u"#ADR!"},   {0x1D, "#NAME?", u"#NAZWA?"},    {0x24, "#NUM!", u"#LICZBA!"},
    {0x2A, "#N/A", u"#N/D!"},
};

}  // namespace

QString error(const QString& shown) {
    for (const ErrorName& name : errorNames)
        if (shown == QLatin1StringView(name.english))
            return QString::fromUtf16(name.polish);
    return shown;
}

QString errorCode(int code) {
    for (const ErrorName& name : errorNames)
        if (name.code == code)
            return QString::fromUtf16(name.polish);
    return QStringLiteral("#N/D!");
}

}  // namespace cellformat

FormatCode::FormatCode(const QString& code) {
    const QStringList parts = cellformat::sections(code);
    // Sections past the third are not read; forValue() chooses by sign among three at most.
    for (qsizetype section = 0; section < std::min<qsizetype>(parts.size(), 3); ++section) {
        const std::vector<cellformat::Token> pieces = cellformat::tokens(parts[section]);
        // One date letter makes the whole section a date. The exponent's capital E is not among
        // those letters, so "0.00E+00" stays a number.
        bool date = false;
        for (const cellformat::Token& token : pieces)
            date = date || (!token.letter.isNull() && cellformat::isDateLetter(token.letter));
        CellFormat format = date ? cellformat::dateFormat(pieces) : cellformat::numberFormat(pieces);
        format.ownSign = section == 1;
        sections_.push_back(std::move(format));
    }
}

// With two sections zero uses the first; with one, negatives do too, and number() adds their
// minus. The reference is valid only as long as this object.
const CellFormat& FormatCode::forValue(double value) const {
    if (value < 0 && sections_.size() >= 2)
        return sections_[1];
    if (value == 0 && sections_.size() >= 3)
        return sections_[2];
    return sections_[0];
}
