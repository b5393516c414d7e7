/*
 * Gathers a sheet's filled cells sparsely, cuts the class list's table out of them and writes that
 * table as semicolon-separated text. A reader picked by openZipped() fills a SheetCells through
 * set() or repeat(); table() then turns the cells into rows and asText() joins those. The running
 * counts in SheetCells span all its calls, so the size bounds hold for the whole sheet.
 */
#include "laurex/model/classlist/workbook.h"

#include "laurex/model/classlist/namelist.h"
#include "laurex/model/classlist/workbookparts.h"

#include <QtNumeric>

namespace {

// Far more than any school's list, far less than the window could not hold.
constexpr qsizetype mostCharacters = 8 * 1024 * 1024;
// The caps are compared after adding, so exactly 250000 filled cells pass and the next one throws.
constexpr qsizetype mostCells = 250000;
constexpr qint64 mostColumns = namelist::mostColumns;

}  // namespace

void SheetCells::set(qint64 row, qint64 column, const QString& value) {
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return;
    if (row < 0 || column < 0)
        throw BadWorkbook(QStringLiteral("położenie komórki jest błędne."));
    if (column >= mostColumns)
        throw BadWorkbook(QStringLiteral("arkusz ma ponad %1 kolumn, a lista osób ma ich kilka.").arg(mostColumns));
    QString& cell = rows_[row][column];
    // Counted before the assignment, while the cell still holds its old text: replacing "Jan" with
    // "Anna" adds one character and no cell.
    characters_ += trimmed.size() - cell.size();
    cells_ += cell.isEmpty() ? 1 : 0;
    if (characters_ > mostCharacters || cells_ > mostCells)
        throw BadWorkbook(QStringLiteral("arkusz jest zbyt duży jak na listę osób."));
    cell = trimmed;
}

void SheetCells::repeat(qint64 row, qint64 rows, qint64 column, qint64 columns, const QString& value) {
    // Blank values leave before the loops, so a million repeated blank rows cost nothing.
    if (value.trimmed().isEmpty())
        return;
    // Both ends are exclusive: 3 rows from row 5 end at 8 and fill rows 5, 6 and 7.
    qint64 lastRow = 0;
    qint64 lastColumn = 0;
    if (rows < 0 || columns < 0 || qAddOverflow(row, rows, &lastRow) || qAddOverflow(column, columns, &lastColumn))
        throw BadWorkbook(QStringLiteral("położenie komórki jest błędne."));
    // Each copy is counted, so a repeat in the millions stops at the bounds.
    for (qint64 r = row; r < lastRow; ++r)
        for (qint64 c = column; c < lastColumn; ++c)
            set(r, c, value);
}

std::vector<QStringList> SheetCells::table() const {
    auto header = rows_.end();
    for (auto it = rows_.begin(); it != rows_.end(); ++it)
        if (it->second.size() >= 2) {
            header = it;
            break;
        }
    // With no cells at all this is still end(), so both loops below are skipped and the table is
    // empty.
    if (header == rows_.end())
        header = rows_.begin();
    // A table placed away from the sheet's corner starts at its first filled column.
    qint64 first = mostColumns;
    for (auto it = header; it != rows_.end(); ++it)
        first = std::min(first, it->second.begin()->first);
    std::vector<QStringList> out;
    for (auto it = header; it != rows_.end(); ++it) {
        QStringList row;
        // With first = 2 and a last filled column of 4 the row gets 3 values, and column 3 lands
        // at index 1. Gaps stay as empty strings, and rows may differ in length.
        row.resize(it->second.rbegin()->first + 1 - first);
        for (const auto& [column, value] : it->second)
            row[column - first] = value;
        out.push_back(std::move(row));
    }
    return out;
}

namespace workbook {

QString cellName(qint64 row, qint64 column) {
    QString letters;
    // Letters count from 1 with no zero digit, hence the left - 1. Column 27 starts as 28: 27 % 26
    // gives B, 27 / 26 leaves 1, which gives A, so the name is "AB".
    for (qint64 left = column + 1; left > 0; left = (left - 1) / 26)
        letters.prepend(QChar(u'A' + static_cast<char16_t>((left - 1) % 26)));
    return letters + QString::number(row + 1);
}

BadWorkbook damagedCell(const QString& sheet, qint64 row, qint64 column) {
    return BadWorkbook(QStringLiteral("komórka %1 arkusza „%2” jest uszkodzona: jej liczba nie jest skończona.")
                           .arg(cellName(row, column), sheet));
}

std::unique_ptr<Reader> openZipped(const QByteArray& bytes) {
    ZipParts parts(bytes);
    // An archive without this part yields a null array, which fails the comparison and falls
    // through to the .xlsx test.
    if (parts.part(QStringLiteral("mimetype")).trimmed() == "application/vnd.oasis.opendocument.spreadsheet")
        return openOds(std::move(parts));
    if (parts.has(QStringLiteral("xl/workbook.xml")))
        return openXlsx(std::move(parts));
    throw BadWorkbook(QStringLiteral("to archiwum ZIP, ale nie skoroszyt .xlsx ani .ods."));
}

QString damaged() { return QStringLiteral("plik jest uszkodzony lub niekompletny."); }

QString encrypted() { return QStringLiteral("plik jest zaszyfrowany hasłem; zapisz go bez hasła."); }

QString noSheets() { return QStringLiteral("skoroszyt nie ma żadnego arkusza."); }

QString asText(const std::vector<QStringList>& rows) {
    QString out;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                out += u';';
            const QString& value = row[i];
            // Commas and tabs are quoted too, though the separator is a semicolon. Inner quotes
            // are doubled: a;"b becomes "a;""b".
            if (value.contains(u';') || value.contains(u'"') || value.contains(u',') || value.contains(u'\t') ||
                value.contains(u'\n') || value.contains(u'\r'))
                out += u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
            else
                out += value;
        }
        out += u'\n';
    }
    return out;
}

}  // namespace workbook
