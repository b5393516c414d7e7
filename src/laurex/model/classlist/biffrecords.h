#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

// The records of an Excel 97–2003 workbook stream. Every length is checked against
// the bytes there are; a record or field past them throws BadWorkbook.
namespace biff {

// A record with the CONTINUE records that carry on its data.
struct Record {
    quint16 type = 0;
    qsizetype offset = 0;  // of its header in the stream
    std::vector<QByteArrayView> pieces;
};

class Records {
public:
    Records(QByteArrayView stream, qsizetype offset);
    // The next record; false at the stream's end.
    bool next(Record& record);

private:
    QByteArrayView stream_;
    qsizetype at_;
};

// The fields of one record, read in order across its continuations.
class Fields {
public:
    explicit Fields(const Record& record);

    quint8 byte();
    quint16 word();
    quint32 dword();
    double number();
    void skip(qint64 bytes);
    qint64 left() const { return left_; }

    // A string: a count of characters (in one byte or two), a flags byte and the
    // characters.
    QString text(bool shortCount = false);
    // A shared string, whose flags may add rich-text runs and phonetic data after
    // the characters; both are skipped.
    QString richText();
    // The characters of a string whose count and flags are read. A continuation
    // begins with a flags byte of its own, saying whether its characters are one
    // byte or two.
    QString characters(qint64 count, bool twoBytes);

private:
    void nextPiece();

    const std::vector<QByteArrayView>& pieces_;
    std::size_t piece_ = 0;
    qsizetype at_ = 0;
    qint64 left_ = 0;
};

}  // namespace biff
