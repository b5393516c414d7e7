#pragma once

#include "laurex/model/classlist/namerows.h"
#include "shared/model/core/apperror.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>

namespace workbook {
class Reader;
}

// A class list: named columns and one row per diploma. A row shorter than the
// columns has empty values in the rest.
struct NameList {
    QStringList columns;
    NameRows rows;

    // The column's index, or -1.
    int column(const QString& name) const { return columns.indexOf(name); }
    QString value(int row, int column) const { return rows.value(row, column).toString(); }
};

namespace namelist {

enum class Format {
    Lines,  // one name per line
    Table,  // comma, semicolon or tab separated, quoted fields, first row the column names
};

// The one column of a list of names.
QString linesColumn();

// The text of a file: a byte order mark decides, else UTF-8 when the bytes are
// valid UTF-8, else Windows-1250. Throws AppError for what is not text.
QString decode(const QByteArray& bytes, const QString& fileName);

// A class has a handful of columns; a row with more is no class list.
constexpr qsizetype mostColumns = 1000;

// Empty lines and rows with nothing in them are skipped; values are trimmed. A
// long row gets unnamed columns of its own. Throws AppError for a row of more than
// mostColumns values.
NameList parse(const QString& text, Format format);

// .csv files are tables, anything else one name per line.
Format formatOf(const QString& fileName);

struct ListFile {
    QString text;
    Format format;
    NameList list;
    // A workbook's sheets, and the one read; empty for a text file.
    QStringList sheets;
    QString sheet;
    // The open workbook, from which another sheet is read without reading the file again.
    std::shared_ptr<const workbook::Reader> workbook;
};

// A sheet the workbook does not have.
class UnknownSheet : public AppError {
public:
    using AppError::AppError;
};

// What a list file is, told by its content. Only a binary file named as a
// workbook is told apart by its name: a damaged workbook rather than a text.
enum class Kind { Text, ZippedWorkbook, Xls, DamagedWorkbook };
Kind kindOf(const QByteArray& bytes, const QString& path);

// A text file, or a workbook (.xlsx, .ods, .xls, told by content) whose sheet
// `sheet` (the first when none is named) becomes a table from its header row on.
// Throws IoError when the file cannot be read, UnknownSheet, AppError when it is
// not a list of names or holds none.
ListFile read(const QString& path, const QString& sheet = QString());

// Another sheet of the workbook `opened` was read from (`path`); throws as read does.
ListFile readSheet(const ListFile& opened, const QString& path, const QString& sheet);

}  // namespace namelist
