/*
 * Reads .xls workbooks through the FreeXL library and passes each cell on as text. Opening refuses
 * a file that is unreadable, encrypted or without sheets, and collects the sheet names; read then
 * walks the whole rectangle of one sheet. A single library handle lives as long as the reader and
 * remembers the selected sheet, so each read selects its own first.
 */
#include "laurex/model/wydruk/cellformat.h"
#include "laurex/model/wydruk/workbook.h"

#include <QFile>

#include <freexl.h>

namespace workbook {
namespace {

using namespace Qt::StringLiterals;

[[noreturn]] void unreadable() {
    throw BadWorkbook(u"plik jest uszkodzony albo nie jest skoroszytem Excela 97–2003."_s);
}

// "2012-03-12 10:30:00" as "12.03.2012 10:30:00".
QString polishDate(const QString& iso) {
    // The first ten characters are the day and the rest, such as " 10:30:00", is kept as it is; a
    // bare date has no rest. Text that doesn't split into three parts comes back unchanged.
    const QString day = iso.left(10);
    const QStringList parts = day.split(u'-');
    if (parts.size() != 3)
        return iso;
    return parts[2] + u'.' + parts[1] + u'.' + parts[0] + iso.mid(10);
}

class XlsReader final : public Reader {
public:
    explicit XlsReader(const QString& path) {
        const QByteArray name = QFile::encodeName(path);
        const int status = freexl_open(name.constData(), &handle_.open);
        if (status != FREEXL_OK)
            unreadable();
        unsigned int info = 0;
        // Refuses only when the query succeeds and reports encryption; a failed query goes on to
        // the sheet count.
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
            throw BadWorkbook(u"plik jest zaszyfrowany hasłem; zapisz go bez hasła."_s);
        unsigned int count = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0)
            throw BadWorkbook(u"skoroszyt nie ma żadnego arkusza."_s);
        // The library numbers sheets with an unsigned short, so the limit keeps the cast below
        // from wrapping round.
        for (unsigned int i = 0; i < count && i < 0xFFFF; ++i) {
            const char* sheet = nullptr;
            if (freexl_get_worksheet_name(handle_, static_cast<unsigned short>(i), &sheet) != FREEXL_OK || !sheet)
                unreadable();
            names_ << QString::fromUtf8(sheet);
        }
    }

    QStringList sheets() const override { return names_; }

    void read(int sheet, SheetCells& cells) const override {
        unsigned int rows = 0;
        unsigned short columns = 0;
        // `sheet` is an index into sheets(), which was filled in the library's own order. The
        // selection must come first, because the dimensions and cell values are those of the
        // active sheet.
        if (freexl_select_active_worksheet(handle_, static_cast<unsigned short>(sheet)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
            unreadable();
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned short column = 0; column < columns; ++column) {
                // One unreadable cell ends the whole read with an exception; the cells set before
                // it stay in `cells`.
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle_, row, column, &cell) != FREEXL_OK)
                    unreadable();
                cells.set(row, column, value(cell));
            }
    }

private:
    // The library tells the kind of value but not its number format: numbers show
    // in their shortest form, dates as DD.MM.YYYY.
    static QString value(const FreeXL_CellValue& cell) {
        switch (cell.type) {
        case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
        case FREEXL_CELL_DOUBLE: return cellformat::general(cell.value.double_value);
        case FREEXL_CELL_TEXT:
        case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value);
        case FREEXL_CELL_DATE:
        case FREEXL_CELL_DATETIME: return polishDate(QString::fromUtf8(cell.value.text_value));
        case FREEXL_CELL_TIME: return QString::fromUtf8(cell.value.text_value);
        // Other kinds, empty cells among them, become an empty string.
        default: return {};
        }
    }

    // Closed even when opening failed half way, as the library asks.
    struct Handle {
        // As a member it is destroyed even when XlsReader's constructor throws, though ~XlsReader
        // doesn't run then.
        const void* open = nullptr;
        Handle() = default;
        // A copy would close the same handle a second time.
        Handle(const Handle&) = delete;
        Handle& operator=(const Handle&) = delete;
        ~Handle() { freexl_close(open); }
        operator const void*() const { return open; }
    } handle_;
    QStringList names_;
};

}  // namespace

std::unique_ptr<Reader> openXls(const QString& path) { return std::make_unique<XlsReader>(path); }

}  // namespace workbook
