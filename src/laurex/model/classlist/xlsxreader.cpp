/*
 * Reads an .xlsx workbook from its XML parts and hands each cell's shown text to a SheetCells. The
 * constructor reads the sheet names and resolves each to its part through the relationships.
 * read() loads the styles and shared strings if they are not yet held, then walks the sheet's rows
 * and cells, keeping a running position for those that state none. cell() turns one element into
 * text, with number formats found through formatOf(). What is loaded or parsed stays in mutable
 * members for later sheets, so calls to read() on one reader must not overlap.
 */
#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/workbook.h"
#include "laurex/model/classlist/workbookparts.h"

#include <cmath>
#include <map>

namespace workbook {
namespace {

// The default of -1 marks a reference that could not be read.
struct CellPlace {
    qint64 row = -1;
    qint64 column = -1;
};

// "12" → row 11, or -1; the most rows a workbook can have is 1048576.
qint64 rowNumber(QStringView text) {
    bool number = false;
    // Seven digits are enough for 1048576, and the length test keeps longer input from being
    // parsed at all. The limit is on length, so 9999999 still passes here; "0" gives -1.
    const qint64 row = text.size() <= 7 ? text.toLongLong(&number) : 0;
    return number && row >= 1 ? row - 1 : -1;
}

// "B12" → row 11, column 1; the largest a workbook can have is XFD1048576.
CellPlace place(const QString& reference) {
    qint64 column = 0;
    qsizetype i = 0;
    for (; i < reference.size() && reference[i].isLetter(); ++i) {
        const QChar letter = reference[i].toUpper();
        if (i >= 3 || letter < u'A' || letter > u'Z')
            return {};
        // Letters are digits from 1 to 26: for "AB12" the column goes 1, then 1 * 26 + 2 = 28, and
        // the return takes off one to give column 27.
        column = column * 26 + (letter.unicode() - 'A' + 1);
    }
    const qint64 row = rowNumber(QStringView(reference).sliced(i));
    // A reference without letters, such as "12", is as invalid as one without a row.
    if (i == 0 || row < 0)
        return {};
    return {row, column - 1};
}

[[noreturn]] void badReference(const QString& reference) {
    // Cut to 20 characters so that a long broken reference cannot swell the message.
    throw BadWorkbook(QStringLiteral("odwołanie do komórki „%1” jest błędne.").arg(reference.left(20)));
}

class XlsxReader final : public Reader {
public:
    explicit XlsxReader(ZipParts parts) : parts_(std::move(parts)) {
        readWorkbook();
        if (names_.isEmpty())
            throw BadWorkbook(workbook::noSheets());
    }

    QStringList sheets() const override { return names_; }

    void read(int sheet, SheetCells& cells) const override {
        const QString target = targets_.value(sheet);
        const QByteArray xml = parts_.part(target);
        // Null means the part is absent, and the message can then name both the part and the
        // sheet.
        if (xml.isNull())
            throw BadWorkbook(QStringLiteral("brak części „%1” arkusza „%2”.").arg(target, names_.value(sheet)));
        // Both must be loaded before the first cell, since cell() looks up their tables by index.
        readStyles();
        readSharedStrings();
        PartXml part(xml, target);
        CellPlace at{-1, -1};
        while (part.next()) {
            if (!part.isStart())
                continue;
            if (part.is(QLatin1StringView("row"))) {
                const QString r = part.attribute(QLatin1StringView("r"));
                // A row without a number follows the one before it; as the position starts at -1,
                // the first such row becomes row 0.
                at.row = r.isEmpty() ? at.row + 1 : rowNumber(r);
                if (at.row < 0)
                    badReference(r);
                // Back before the first column, so that a cell without a reference becomes column
                // 0 of this row.
                at.column = -1;
            } else if (part.is(QLatin1StringView("c"))) {
                const QString r = part.attribute(QLatin1StringView("r"));
                if (r.isEmpty()) {
                    ++at.column;
                } else {
                    const CellPlace cell = place(r);
                    if (cell.row < 0)
                        badReference(r);
                    // A cell's own reference replaces the row as well as the column, and later
                    // cells without one continue from there.
                    at = cell;
                }
                // cell() gets a copy of the position, so the row and column passed to set() do not
                // depend on which argument is evaluated first.
                cells.set(at.row, at.column, cell(part, sheet, at));
            }
        }
    }

private:
    void readWorkbook() {
        const QString name = QStringLiteral("xl/workbook.xml");
        PartXml workbook(parts_.part(name), name);
        QStringList ids;
        while (workbook.next()) {
            if (workbook.isStart() && workbook.is(QLatin1StringView("sheet"))) {
                names_ << workbook.attribute(QLatin1StringView("name"));
                // Added in step with the names, so the targets built from these ids share the
                // sheets' indexes.
                ids << workbook.attribute(QLatin1StringView("id"));
            } else if (workbook.isStart() && workbook.is(QLatin1StringView("workbookPr"))) {
                const QString system = workbook.attribute(QLatin1StringView("date1904"));
                from1904_ = system == u'1' || system == QLatin1StringView("true");
            }
        }
        const QString relations = QStringLiteral("xl/_rels/workbook.xml.rels");
        PartXml links(parts_.part(relations), relations);
        std::map<QString, QString> targets;
        while (links.next())
            if (links.isStart() && links.is(QLatin1StringView("Relationship")))
                targets[links.attribute(QLatin1StringView("Id"))] = links.attribute(QLatin1StringView("Target"));
        for (const QString& id : ids) {
            // An unknown id gives an empty target here; read() then reports the missing part if
            // that sheet is chosen.
            const QString target = targets[id];
            // ZIP names have no leading slash. "/xl/worksheets/sheet1.xml" loses its slash, and
            // "worksheets/sheet1.xml" gets "xl/" in front, so both name the same part.
            targets_ << (target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target);
        }
    }

    void readStyles() const {
        const QString name = QStringLiteral("xl/styles.xml");
        // Loading again would append the styles a second time and count the part's inflated size
        // again.
        if (!styles_.empty() || !parts_.has(name))
            return;
        PartXml styles(parts_.part(name), name);
        bool cellXfs = false;
        while (styles.next()) {
            // Set at the element's start and cleared at its end. Format entries outside it must
            // not be collected, as they would shift the indexes that cells use.
            if (styles.is(QLatin1StringView("cellXfs")))
                cellXfs = styles.isStart();
            else if (styles.isStart() && styles.is(QLatin1StringView("numFmt")))
                codes_[styles.attribute(QLatin1StringView("numFmtId")).toInt()] =
                    styles.attribute(QLatin1StringView("formatCode"));
            else if (styles.isStart() && cellXfs && styles.is(QLatin1StringView("xf")))
                styles_.push_back(styles.attribute(QLatin1StringView("numFmtId")).toInt());
        }
    }

    void readSharedStrings() const {
        const QString name = QStringLiteral("xl/sharedStrings.xml");
        // Without the part the list stays empty, and cells that refer to it come out empty.
        if (!shared_.empty() || !parts_.has(name))
            return;
        PartXml strings(parts_.part(name), name);
        while (strings.next())
            if (strings.isStart() && strings.is(QLatin1StringView("si")))
                shared_.push_back(strings.text(QLatin1StringView("t"), QLatin1StringView("rPh")));
    }

    // The cell's value as shown; reads up to the cell's end.
    QString cell(PartXml& part, int sheet, CellPlace at) const {
        // Both attributes are taken before next() moves off the cell's start element.
        const QString type = part.attribute(QLatin1StringView("t"));
        const int style = part.attribute(QLatin1StringView("s")).toInt();
        QString value;
        bool inlineText = false;
        while (part.next() && !(part.isEnd() && part.is(QLatin1StringView("c")))) {
            if (part.isStart() && part.is(QLatin1StringView("v")))
                value = part.text();
            else if (part.isStart() && part.is(QLatin1StringView("is"))) {
                value = part.text(QLatin1StringView("t"), QLatin1StringView("rPh"));
                inlineText = true;
            }
        }
        if (type == QLatin1StringView("s")) {
            bool number = false;
            const qsizetype index = value.toLongLong(&number);
            // A bad index gives an empty string, which set() ignores, so the cell counts as
            // unfilled.
            return number && index >= 0 && index < static_cast<qsizetype>(shared_.size()) ? shared_[index] : QString();
        }
        if (type == QLatin1StringView("e"))
            return cellformat::error(value);
        // Text leaves before the number parsing below, so "007" keeps its zeros.
        if (inlineText || type == QLatin1StringView("str") || type == QLatin1StringView("inlineStr"))
            return value;
        if (type == QLatin1StringView("b"))
            return value.trimmed() == u'1' ? cellformat::yes() : cellformat::no();
        if (type == QLatin1StringView("d")) {
            const CellFormat& format = formatOf(style).forValue(0);
            const QDateTime moment = QDateTime::fromString(value, Qt::ISODate);
            // The cell's own format is used if it is one for dates; otherwise the date is shown as
            // day, month and year.
            return cellformat::showDateTime(
                moment, format.kind == CellFormat::Kind::DateTime ? format : cellformat::dayMonthYear());
        }
        bool number = false;
        const double amount = value.toDouble(&number);
        // Qt parses "nan" and "inf" as numbers, so they have to be caught here. Text that is no
        // number gives 0, passes this test and is returned as it stands.
        if (std::isnan(amount) || std::isinf(amount))
            throw damagedCell(names_.value(sheet), at.row, at.column);
        return number ? cellformat::show(amount, formatOf(style).forValue(amount), from1904_) : value;
    }

    // Parsed once per distinct code, however many cells share it.
    const FormatCode& formatOf(int style) const {
        const int id = style >= 0 && style < static_cast<int>(styles_.size()) ? styles_[style] : 0;
        auto known = byId_.find(id);
        if (known == byId_.end()) {
            const auto code = codes_.find(id);
            const QString text = code != codes_.end() ? code->second : cellformat::builtInCode(id);
            // Two ids with the same code text share one parsed entry. The pointers stay valid
            // because a std::map does not move its elements when others are added.
            known = byId_.emplace(id, &parsed_.try_emplace(text, text).first->second).first;
        }
        return *known->second;
    }

    // Mutable because part() adds to its inflated total even when called from the const read().
    mutable ZipParts parts_;
    QStringList names_;
    QStringList targets_;
    bool from1904_ = false;
    mutable std::vector<int> styles_;
    mutable std::map<int, QString> codes_;
    mutable std::map<QString, FormatCode> parsed_;
    mutable std::map<int, const FormatCode*> byId_;
    mutable std::vector<QString> shared_;
};

}  // namespace

std::unique_ptr<Reader> openXlsx(ZipParts parts) { return std::make_unique<XlsxReader>(std::move(parts)); }

}  // namespace workbook
