#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/workbook.h"
#include "laurex/model/classlist/workbookparts.h"

#include <QtNumeric>

#include <cmath>
#include <map>

namespace workbook {
namespace {

using namespace Qt::StringLiterals;

// A filled cell or row repeated more often than this is no class list.
constexpr qint64 mostFilledRepeats = 1000;

// "value()>=0": a test a data style puts on the value.
struct Condition {
    QString op;
    double bound = 0;

    explicit Condition(const QString& condition) {
        const QString test = QString(condition).remove(u' ').remove("value()"_L1);
        for (const QString& known : {u">="_s, u"<="_s, u"!="_s, u">"_s, u"<"_s, u"="_s})
            if (test.startsWith(known)) {
                bool number = false;
                bound = test.mid(known.size()).toDouble(&number);
                op = number ? known : QString();
                return;
            }
    }

    bool holds(double value) const {
        return (op == ">="_L1 && value >= bound) || (op == "<="_L1 && value <= bound) ||
               (op == "!="_L1 && value != bound) || (op == ">"_L1 && value > bound) ||
               (op == "<"_L1 && value < bound) || (op == "="_L1 && value == bound);
    }
};

// Spreadsheets put no more conditions than these on one format.
constexpr std::size_t mostConditions = 3;

// A data style, and the styles it gives way to under conditions on the value.
struct DataStyle {
    CellFormat format;
    std::vector<std::pair<Condition, QString>> maps;  // condition, style name
};

// The default cell style of columns [from, end).
struct ColumnStyle {
    qint64 from;
    qint64 end;
    QString style;
};

struct CellStyle {
    QString dataStyle;
    QString parent;
};

qint64 count(const QString& text) {
    bool number = false;
    const qint64 value = text.toLongLong(&number);
    return number && value > 0 ? value : 1;
}

// "PT10H30M05S" as seconds; past ten thousand years no calendar shows it anyway.
qint64 duration(const QString& text) {
    constexpr qint64 mostSeconds = 10000LL * 366 * 86400;
    qint64 seconds = 0;
    qint64 number = 0;
    bool time = false;
    for (const QChar c : text) {
        if (c.isDigit()) {
            number = std::min<qint64>(number * 10 + c.digitValue(), 1000000000);
        } else {
            if (c == u'T')
                time = true;
            else if (c == u'D')
                seconds = std::min(seconds + number * 86400, mostSeconds);
            else if (time && c == u'H')
                seconds = std::min(seconds + number * 3600, mostSeconds);
            else if (time && c == u'M')
                seconds = std::min(seconds + number * 60, mostSeconds);
            else if (time && c == u'S')
                seconds = std::min(seconds + number, mostSeconds);
            number = 0;
        }
    }
    return seconds;
}

// Where a repeat leaves the row or column count; a count past what a number holds is a damaged file.
qint64 advance(qint64 at, qint64 repeats) {
    qint64 next = 0;
    if (qAddOverflow(at, repeats, &next))
        throw BadWorkbook(u"arkusz powtarza komórki lub wiersze więcej razy, niż da się policzyć."_s);
    return next;
}

// A sheet's start; the sheet names and the sheet read are counted by the same test.
bool startsSheet(PartXml& xml) {
    return xml.isStart() && xml.is("table"_L1) && xml.reader().namespaceUri().endsWith(":table:1.0"_L1);
}

class OdsReader final : public Reader {
public:
    explicit OdsReader(ZipParts parts) {
        refuseEncrypted(parts);
        content_ = parts.part(u"content.xml"_s);
        if (content_.isNull())
            throw BadWorkbook(u"brak części „content.xml”."_s);
        PartXml xml(content_, u"content.xml"_s);
        while (xml.next())
            if (startsSheet(xml))
                names_ << xml.attribute("name"_L1);
        if (names_.isEmpty())
            throw BadWorkbook(workbook::noSheets());
        if (parts.has(u"styles.xml"_s)) {
            PartXml styles(parts.part(u"styles.xml"_s), u"styles.xml"_s);
            while (styles.next())
                readStyle(styles);
        }
    }

    QStringList sheets() const override { return names_; }

    void read(int sheet, SheetCells& cells) const override {
        PartXml xml(content_, u"content.xml"_s);
        int table = -1;
        qint64 row = 0;
        qint64 column = 0;
        QString rowStyle;
        std::vector<ColumnStyle> columnStyles;
        std::vector<std::tuple<qint64, qint64, QString>> rowCells;  // column, repeats, value
        qint64 rowRepeats = 1;
        while (xml.next()) {
            if (startsSheet(xml)) {
                ++table;
                continue;
            }
            if (table != sheet) {
                if (table < sheet)
                    readStyle(xml);
                continue;
            }
            if (xml.isEnd() && xml.is("table"_L1))
                break;
            if (!xml.isStart() && !(xml.isEnd() && xml.is("table-row"_L1)))
                continue;
            if (xml.is("table-column"_L1)) {
                const qint64 from = column;
                column = advance(column, count(xml.attribute("number-columns-repeated"_L1)));
                columnStyles.push_back({from, column, xml.attribute("default-cell-style-name"_L1)});
            } else if (xml.is("table-row"_L1) && xml.isStart()) {
                column = 0;
                rowRepeats = count(xml.attribute("number-rows-repeated"_L1));
                rowStyle = xml.attribute("default-cell-style-name"_L1);
                rowCells.clear();
            } else if (xml.is("table-row"_L1)) {
                if (!rowCells.empty() && rowRepeats > mostFilledRepeats)
                    tooManyRepeats();
                for (const auto& [from, repeats, value] : rowCells)
                    cells.repeat(row, rowRepeats, from, repeats, value);
                row = advance(row, rowRepeats);
            } else if (xml.is("table-cell"_L1) || xml.is("covered-table-cell"_L1)) {
                const qint64 repeats = count(xml.attribute("number-columns-repeated"_L1));
                QString style = xml.attribute("style-name"_L1);
                if (style.isEmpty())
                    style = rowStyle;
                if (style.isEmpty())
                    style = columnStyle(columnStyles, column);
                const QString value =
                    xml.is("table-cell"_L1) ? cell(xml, style, sheet, row, column) : (skip(xml), QString());
                if (!value.trimmed().isEmpty()) {
                    if (repeats > mostFilledRepeats)
                        tooManyRepeats();
                    rowCells.emplace_back(column, repeats, value);
                }
                column = advance(column, repeats);
            }
        }
    }

private:
    [[noreturn]] static void tooManyRepeats() {
        throw BadWorkbook(
            u"arkusz powtarza wypełnioną komórkę ponad %1 razy, czego lista osób nie robi."_s.arg(mostFilledRepeats));
    }

    static void skip(PartXml& xml) { xml.reader().skipCurrentElement(); }

    // The manifest lists how each encrypted part was encrypted.
    static void refuseEncrypted(ZipParts& parts) {
        const QString name = u"META-INF/manifest.xml"_s;
        if (!parts.has(name))
            return;
        PartXml manifest(parts.part(name), name);
        while (manifest.next())
            if (manifest.isStart() && manifest.is("encryption-data"_L1))
                throw BadWorkbook(workbook::encrypted());
    }

    // Columns are declared in order, so the one holding `column` is found by halving.
    static QString columnStyle(const std::vector<ColumnStyle>& columns, qint64 column) {
        const auto after = std::upper_bound(columns.begin(), columns.end(), column,
                                            [](qint64 at, const ColumnStyle& style) { return at < style.from; });
        if (after == columns.begin() || column >= std::prev(after)->end)
            return {};
        return std::prev(after)->style;
    }

    // Number and cell styles, from styles.xml and the automatic styles before the sheets.
    void readStyle(PartXml& xml) const {
        if (!xml.isStart())
            return;
        if (xml.is("style"_L1)) {
            cellStyles_[xml.attribute("name"_L1)] = {xml.attribute("data-style-name"_L1),
                                                     xml.attribute("parent-style-name"_L1)};
        } else if (xml.reader().namespaceUri().endsWith(":datastyle:1.0"_L1) &&
                   xml.reader().name().endsWith("-style"_L1)) {
            const QString name = xml.attribute("name"_L1);
            dataStyles_[name] = dataStyle(xml);
        }
    }

    static DataStyle dataStyle(PartXml& xml) {
        using Part = CellFormat::Part;
        DataStyle style;
        CellFormat& format = style.format;
        const QString kind = xml.reader().name().toString();
        const bool date = kind == "date-style"_L1 || kind == "time-style"_L1;
        // "[HH]:MM": hours past a day go on counting.
        const bool elapsed = xml.attribute("truncate-on-overflow"_L1) == "false"_L1;
        format.kind = date ? CellFormat::Kind::DateTime : CellFormat::Kind::Number;
        format.percent = kind == "percentage-style"_L1;
        format.digits = false;
        const auto add = [&](Part part) { format.date.push_back({part, QString()}); };
        const auto text = [&](const QString& t) {
            if (date)
                format.date.push_back({Part::Text, t});
            else if (format.digits)
                format.suffix += t;
            else
                format.prefix += t;
        };
        while (xml.next() && !(xml.isEnd() && xml.reader().name() == kind)) {
            if (!xml.isStart())
                continue;
            const bool longStyle = xml.attribute("style"_L1) == "long"_L1;
            if (xml.is("number"_L1) || xml.is("scientific-number"_L1)) {
                format.digits = true;
                format.kind = xml.is("number"_L1) ? CellFormat::Kind::Number : CellFormat::Kind::Scientific;
                const QString places = xml.attribute("decimal-places"_L1);
                const QString least = xml.attribute("min-decimal-places"_L1);
                format.decimals = places.isEmpty() ? -1 : qBound(0, places.toInt(), 30);
                format.fixedDecimals = least.isEmpty() ? format.decimals : qBound(0, least.toInt(), 30);
                format.integerDigits = qBound(0, xml.attribute("min-integer-digits"_L1).toInt(), 30);
                format.grouping = xml.attribute("grouping"_L1) == "true"_L1;
                if (format.decimals < 0)
                    format.kind = CellFormat::Kind::General;
            } else if (xml.is("fraction"_L1)) {
                format.digits = true;
                format.kind = CellFormat::Kind::General;
            } else if (xml.is("text"_L1) || xml.is("currency-symbol"_L1)) {
                text(xml.text());
                continue;
            } else if (xml.is("map"_L1) && style.maps.size() < mostConditions) {
                style.maps.emplace_back(Condition(xml.attribute("condition"_L1)), xml.attribute("apply-style-name"_L1));
            } else if (xml.is("day"_L1)) {
                add(longStyle ? Part::Day2 : Part::Day);
            } else if (xml.is("month"_L1)) {
                const bool textual = xml.attribute("textual"_L1) == "true"_L1;
                add(textual     ? (longStyle ? Part::MonthLong : Part::MonthShort)
                    : longStyle ? Part::Month2
                                : Part::Month);
            } else if (xml.is("year"_L1)) {
                add(longStyle ? Part::Year4 : Part::Year2);
            } else if (xml.is("day-of-week"_L1)) {
                add(longStyle ? Part::DayLong : Part::DayShort);
            } else if (xml.is("hours"_L1)) {
                add(elapsed ? Part::ElapsedHours : longStyle ? Part::Hour2 : Part::Hour);
            } else if (xml.is("minutes"_L1)) {
                add(longStyle ? Part::Minute2 : Part::Minute);
            } else if (xml.is("seconds"_L1)) {
                add(longStyle ? Part::Second2 : Part::Second);
            } else if (xml.is("am-pm"_L1)) {
                add(Part::AmPm);
            }
            if (xml.isStart())
                skip(xml);
        }
        if (format.percent && !format.digits)
            format.suffix += u'%';
        format.ownSign = !style.maps.empty();
        return style;
    }

    // The cell style's number format for this value, following parents and conditions.
    const CellFormat* formatOf(QString style, double value) const {
        QString data;
        for (int depth = 0; depth < 8 && data.isEmpty() && !style.isEmpty(); ++depth) {
            const auto found = cellStyles_.find(style);
            if (found == cellStyles_.end())
                break;
            data = found->second.dataStyle;
            style = found->second.parent;
        }
        for (int depth = 0; depth < 4; ++depth) {
            const auto found = dataStyles_.find(data);
            if (found == dataStyles_.end())
                return nullptr;
            const auto applied = std::find_if(found->second.maps.begin(), found->second.maps.end(),
                                              [&](const auto& map) { return map.first.holds(value); });
            if (applied == found->second.maps.end())
                return &found->second.format;
            data = applied->second;
        }
        return nullptr;
    }

    // The cell's value as shown; reads up to the cell's end.
    QString cell(PartXml& xml, const QString& style, int sheet, qint64 row, qint64 column) const {
        const QString type = xml.attribute("value-type"_L1);
        const double value = xml.attribute("value"_L1).toDouble();
        const QString dateValue = xml.attribute("date-value"_L1);
        const QString timeValue = xml.attribute("time-value"_L1);
        const QString booleanValue = xml.attribute("boolean-value"_L1);
        const bool formula = !xml.attribute("formula"_L1).isEmpty();
        const bool error =
            xml.reader().attributes().value(u"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"_s,
                                            u"value-type"_s) == "error"_L1;
        const QString written = text(xml);
        // A formula's truth value is stored as a number; only its shown text tells.
        if (formula && type == "float"_L1 &&
            QStringList{u"TRUE"_s, u"FALSE"_s, u"PRAWDA"_s, u"FAŁSZ"_s}.contains(written))
            return value != 0 ? cellformat::yes() : cellformat::no();
        if (type == "float"_L1 || type == "percentage"_L1 || type == "currency"_L1) {
            if (!std::isfinite(value))
                throw damagedCell(names_.value(sheet), row, column);
            const CellFormat* format = formatOf(style, value);
            if (format && format->kind != CellFormat::Kind::DateTime)
                return cellformat::show(value, *format);
            return type == "percentage"_L1 ? cellformat::general(value * 100) + u'%' : cellformat::general(value);
        }
        if (type == "date"_L1 || type == "time"_L1) {
            const CellFormat* format = formatOf(style, 0);
            const bool own = format && format->kind == CellFormat::Kind::DateTime;
            // A span in days, as a serial number counts them, so "[HH]" hours run on past a day.
            if (type == "time"_L1)
                return cellformat::show(double(duration(timeValue)) / 86400.0,
                                        own ? *format : cellformat::fromCode(u"hh:mm:ss"_s, 0));
            const QDateTime moment = QDateTime::fromString(dateValue, Qt::ISODate);
            // A date no format can show is shown as written.
            if (!moment.isValid() || moment.date().year() > 9999)
                return written;
            return cellformat::showDateTime(moment, own ? *format : cellformat::dayMonthYear());
        }
        if (type == "boolean"_L1)
            return booleanValue == "true"_L1 ? cellformat::yes() : cellformat::no();
        return error ? cellformat::error(written) : written;
    }

    // The cell's paragraphs, one per line, without its comments.
    static QString text(PartXml& xml) {
        QString out;
        int depth = 1;
        int paragraphs = 0;
        QXmlStreamReader& reader = xml.reader();
        while (depth > 0) {
            if (reader.atEnd())
                xml.fail();
            switch (reader.readNext()) {
            case QXmlStreamReader::Characters: out += reader.text(); break;
            case QXmlStreamReader::EndElement: --depth; break;
            case QXmlStreamReader::StartElement:
                if (xml.is("annotation"_L1)) {
                    skip(xml);
                    break;
                }
                ++depth;
                if (xml.is("p"_L1) && paragraphs++ > 0)
                    out += u'\n';
                else if (xml.is("s"_L1))
                    out += QString(static_cast<qsizetype>(std::min<qint64>(count(xml.attribute("c"_L1)), 100)), u' ');
                else if (xml.is("tab"_L1))
                    out += u'\t';
                else if (xml.is("line-break"_L1))
                    out += u'\n';
                break;
            case QXmlStreamReader::Invalid:
            case QXmlStreamReader::DTD:
            case QXmlStreamReader::EntityReference: xml.fail();
            default: break;
            }
        }
        return out;
    }

    QByteArray content_;
    QStringList names_;
    mutable std::map<QString, CellStyle> cellStyles_;
    mutable std::map<QString, DataStyle> dataStyles_;
};

}  // namespace

std::unique_ptr<Reader> openOds(ZipParts parts) { return std::make_unique<OdsReader>(std::move(parts)); }

}  // namespace workbook
