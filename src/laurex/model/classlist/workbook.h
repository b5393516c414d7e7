#pragma once

#include "shared/model/core/apperror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class ZipParts;

// Why a workbook cannot be read, in words that end the sentence "Skoroszyt … nie
// został wczytany: ".
class BadWorkbook : public AppError {
public:
    using AppError::AppError;
};

// The filled cells of one sheet, as the spreadsheet shows them. Empty cells take
// no memory, so a cell far down or far right costs no more than one beside it.
class SheetCells {
public:
    // Throws BadWorkbook past a column no class list has or past what a list can hold.
    void set(qint64 row, qint64 column, const QString& value);
    // The same value in `rows` rows from `row` on; repeats stop at the bounds.
    void repeat(qint64 row, qint64 rows, qint64 column, qint64 columns, const QString& value);

    // The rows from the header on: the header is the first row with two or more
    // filled cells, or the first filled row when no row has two; empty rows and
    // the empty cells at row ends are left out.
    std::vector<QStringList> table() const;

private:
    std::map<qint64, std::map<qint64, QString>> rows_;
    qsizetype characters_ = 0;
    qsizetype cells_ = 0;
};

// One reader per kind of workbook, chosen by what the file holds.
namespace workbook {

class Reader {
public:
    virtual ~Reader() = default;
    virtual QStringList sheets() const = 0;
    virtual void read(int sheet, SheetCells& cells) const = 0;
};

// A ZIP-packed workbook: .xlsx or .ods, told by its parts.
std::unique_ptr<Reader> openZipped(const QByteArray& bytes);

// Each kind's reader; they throw BadWorkbook.
std::unique_ptr<Reader> openXlsx(ZipParts parts);
std::unique_ptr<Reader> openOds(ZipParts parts);
std::unique_ptr<Reader> openXls(const QByteArray& bytes);

// Why a workbook of any kind is refused, one text each.
QString damaged();
QString encrypted();
QString noSheets();

// "B12" for row 11, column 1.
QString cellName(qint64 row, qint64 column);
// A cell holding what no spreadsheet can show, such as a number that is not finite.
BadWorkbook damagedCell(const QString& sheet, qint64 row, qint64 column);

// The table as a semicolon-separated list that reads back to the same rows.
QString asText(const std::vector<QStringList>& rows);

}  // namespace workbook
