#pragma once

#include <QByteArray>

// Office's compound files (the container of .xls workbooks and of encrypted
// .xlsx ones).
namespace compoundfile {

bool looksLike(const QByteArray& bytes);

// The workbook stream of an .xls file (or of an older Excel's). Throws BadWorkbook for an encrypted Office
// file, a damaged container, a stream no longer than the file can hold, or a
// compound file holding no workbook.
QByteArray workbookStream(const QByteArray& bytes);

}  // namespace compoundfile
