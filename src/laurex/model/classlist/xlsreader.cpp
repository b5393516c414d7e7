/*
 * Reads the record stream of a binary .xls workbook and hands each cell's shown text to a
 * SheetCells. The constructor takes the stream out of its container and runs through the global
 * records, collecting sheet positions, shared strings, cell formats and format codes. read() then
 * jumps to one sheet's position and passes its records to readCell(), which looks up those tables
 * and formats numbers through shown(). The tables do not change after construction, so sheets can
 * be read in any order and more than once.
 */
#include "laurex/model/classlist/biffrecords.h"
#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/compoundfile.h"
#include "laurex/model/classlist/workbook.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

namespace workbook {
namespace {

namespace record {
constexpr quint16 bof = 0x0809;
constexpr quint16 eof = 0x000A;
constexpr quint16 filePass = 0x002F;
constexpr quint16 dateMode = 0x0022;
constexpr quint16 format = 0x041E;
constexpr quint16 xf = 0x00E0;
constexpr quint16 sst = 0x00FC;
constexpr quint16 boundSheet = 0x0085;
constexpr quint16 labelSst = 0x00FD;
constexpr quint16 label = 0x0204;
constexpr quint16 number = 0x0203;
constexpr quint16 rk = 0x027E;
constexpr quint16 mulRk = 0x00BD;
constexpr quint16 boolErr = 0x0205;
constexpr quint16 formula = 0x0006;
constexpr quint16 string = 0x0207;
}  // namespace record

constexpr quint16 biff8 = 0x0600;
constexpr quint16 globalsKind = 0x0005;
constexpr quint8 worksheetKind = 0;

[[noreturn]] void damaged() { throw BadWorkbook(workbook::damaged()); }

// Copying the bytes is the defined way to reinterpret them; reading through a cast pointer would
// break the aliasing rules.
double fromBits(quint64 bits) {
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// A number packed in 32 bits: a 30-bit integer or a double's high 30 bits, maybe
// a hundred times the value.
double fromRk(quint32 rk) {
    // Bit 1 picks the integer form and bit 0 the division by 100. For 4939 both are set: 4939 >> 2
    // is 1234, shown as 12.34. The cast to a signed type comes before the shift, so negative
    // integers keep their sign. In the other form 0x3FF00000 becomes the high half of a double,
    // 1.0.
    const double value =
        rk & 0x02 ? static_cast<double>(static_cast<qint32>(rk) >> 2) : fromBits(quint64(rk & 0xFFFFFFFC) << 32);
    return rk & 0x01 ? value / 100 : value;
}

struct Sheet {
    QString name;
    // Where the sheet's own BOF record starts in the stream.
    qsizetype offset = 0;
};

class XlsReader final : public Reader {
public:
    explicit XlsReader(const QByteArray& bytes) : stream_(compoundfile::workbookStream(bytes)) {
        readGlobals();
        // Sheets of other kinds, such as charts, were dropped by readGlobals(), so a workbook
        // holding nothing else is refused here as well.
        if (sheets_.empty())
            throw BadWorkbook(workbook::noSheets());
    }

    QStringList sheets() const override {
        QStringList names;
        for (const Sheet& sheet : sheets_)
            names << sheet.name;
        return names;
    }

    void read(int sheet, SheetCells& cells) const override {
        // The index follows the order of sheets(); at() throws for one outside it.
        biff::Records records(stream_, sheets_.at(static_cast<std::size_t>(sheet)).offset);
        biff::Record r;
        if (!records.next(r) || r.type != record::bof)
            damaged();
        // A chart inside the sheet is a stream of its own between BOF and EOF.
        int depth = 1;
        // Kept outside the loop because a formula's text arrives in a later record than its
        // position.
        std::optional<std::pair<quint16, quint16>> awaitingText;
        while (depth > 0 && records.next(r)) {
            if (r.type == record::bof)
                ++depth;
            else if (r.type == record::eof)
                --depth;
            else if (depth == 1)
                readCell(r, cells, awaitingText);
        }
    }

private:
    void readGlobals() {
        biff::Records records(stream_, 0);
        biff::Record r;
        if (!records.next(r) || r.type != record::bof)
            damaged();
        biff::Fields bof(r);
        const quint16 version = bof.word();
        // The version is compared first, so the stream's kind is read from the record only for a
        // matching version.
        if (version != biff8 || bof.word() != globalsKind)
            throw BadWorkbook(
                QStringLiteral("to skoroszyt Excela starszego niż 97; zapisz go jako .xlsx, .ods albo "
                               ".xls (Excel 97–2003)."));
        while (records.next(r) && r.type != record::eof) {
            biff::Fields fields(r);
            switch (r.type) {
            // Everything after it is encrypted.
            case record::filePass: throw BadWorkbook(workbook::encrypted());
            case record::dateMode: from1904_ = fields.word() == 1; break;
            case record::format: {
                const quint16 id = fields.word();
                // Codes and formats are merely stored here and joined later in shown(), so their
                // records may come in either order.
                codes_[id] = fields.text();
                break;
            }
            case record::xf:
                fields.skip(2);
                // Cells name a format by its position in this list, so every such record must add
                // an entry, even one that repeats an earlier id.
                formatOfXf_.push_back(fields.word());
                break;
            case record::sst: readSharedStrings(fields); break;
            case record::boundSheet: {
                Sheet sheet;
                sheet.offset = fields.dword();
                fields.skip(1);
                const quint8 kind = fields.byte();
                sheet.name = fields.text(true);
                // Decided after all the fields are read; a sheet left out here does not take up an
                // index in sheets().
                if (kind == worksheetKind)
                    sheets_.push_back(std::move(sheet));
                break;
            }
            default: break;
            }
        }
    }

    void readSharedStrings(biff::Fields& fields) {
        // The first count is how often cells use the strings; the second, read next, is how many
        // distinct strings follow.
        fields.skip(4);
        const quint32 count = fields.dword();
        // Each string takes bytes of the record, so a count beyond them ends with the record.
        while (shared_.size() < count && fields.left() > 0)
            shared_.push_back(fields.richText());
    }

    void readCell(const biff::Record& r, SheetCells& cells,
                  std::optional<std::pair<quint16, quint16>>& awaitingText) const {
        biff::Fields fields(r);
        // This record has no row or column of its own, so it is handled before those are read.
        // Without a waiting formula its text is ignored.
        if (r.type == record::string) {
            if (awaitingText)
                cells.set(awaitingText->first, awaitingText->second, fields.text());
            awaitingText.reset();
            return;
        }
        constexpr quint16 cellRecords[] = {record::labelSst, record::label,   record::number, record::rk,
                                           record::mulRk,    record::boolErr, record::formula};
        // Other records are dropped before their first bytes could be taken for a row and a
        // column.
        if (std::find(std::begin(cellRecords), std::end(cellRecords), r.type) == std::end(cellRecords))
            return;
        const quint16 row = fields.word();
        const quint16 column = fields.word();
        switch (r.type) {
        case record::labelSst: {
            fields.skip(2);
            const quint32 index = fields.dword();
            // Valid indexes run from 0 to the number of strings less one; one past that means the
            // record and the string table disagree.
            if (index >= shared_.size())
                damaged();
            cells.set(row, column, shared_[index]);
            break;
        }
        case record::label:
            fields.skip(2);
            cells.set(row, column, fields.text());
            break;
        case record::number: {
            const quint16 xf = fields.word();
            cells.set(row, column, shown(fields.number(), xf));
            break;
        }
        case record::rk: {
            const quint16 xf = fields.word();
            cells.set(row, column, shown(fromRk(fields.dword()), xf));
            break;
        }
        case record::mulRk: {
            // Pairs of a format and a number, then the last column.
            const qint64 pairs = (fields.left() - 2) / 6;
            // The record must fit exactly. With 14 bytes left, (14 - 2) / 6 gives 2 pairs and 2 *
            // 6 + 2 is 14 again; with 15 left it also gives 2 pairs, but 15 is not 14, so the
            // record is refused.
            if (pairs < 1 || fields.left() != pairs * 6 + 2)
                damaged();
            for (qint64 i = 0; i < pairs; ++i) {
                const quint16 xf = fields.word();
                cells.set(row, column + i, shown(fromRk(fields.dword()), xf));
            }
            break;
        }
        case record::boolErr: {
            fields.skip(2);
            const quint8 value = fields.byte();
            // The byte after the value tells what it is: non-zero marks an error code, zero a
            // truth value.
            cells.set(row, column, fields.byte() ? cellformat::errorCode(value) : truth(value));
            break;
        }
        case record::formula: {
            const quint16 xf = fields.word();
            quint8 result[8];
            for (quint8& byte : result)
                byte = fields.byte();
            // A new formula drops an earlier one still waiting, so a later text cannot land in the
            // wrong cell.
            awaitingText.reset();
            // A result that is no number says so in its last two bytes.
            if (result[6] != 0xFF || result[7] != 0xFF) {
                // The bytes are stored lowest first, so they are joined from the last one down: 00
                // 00 00 00 00 00 F0 3F becomes 0x3FF0000000000000, which is 1.0.
                quint64 bits = 0;
                for (int i = 7; i >= 0; --i)
                    bits = bits << 8 | result[i];
                cells.set(row, column, shown(fromBits(bits), xf));
            } else if (result[0] == 0) {
                // Kind 0 is text, filled in when the string record comes. Kinds 1 and 2 carry
                // their value in the third byte, and any other kind leaves the cell unset.
                awaitingText.emplace(row, column);
            } else if (result[0] == 1) {
                cells.set(row, column, truth(result[2]));
            } else if (result[0] == 2) {
                cells.set(row, column, cellformat::errorCode(result[2]));
            }
            break;
        }
        default: break;
        }
    }

    static QString truth(quint8 value) { return value ? cellformat::yes() : cellformat::no(); }

    QString shown(double value, quint16 xf) const {
        // An index past the list falls back to format 0. A code stored in the file wins over the
        // built-in one with the same id.
        const int id = xf < formatOfXf_.size() ? formatOfXf_[xf] : 0;
        const auto code = codes_.find(id);
        const CellFormat format =
            code != codes_.end() ? cellformat::fromCode(code->second, value) : cellformat::builtIn(id, value);
        return cellformat::show(value, format, from1904_);
    }

    QByteArray stream_;
    std::vector<Sheet> sheets_;
    std::vector<QString> shared_;
    std::vector<quint16> formatOfXf_;
    std::map<int, QString> codes_;
    bool from1904_ = false;
};

}  // namespace

std::unique_ptr<Reader> openXls(const QByteArray& bytes) { return std::make_unique<XlsReader>(bytes); }

}  // namespace workbook
