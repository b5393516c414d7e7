/*
 * Tests the reading of .xls files built record by record, so that each case controls single bytes
 * of the format. Cell and string records are joined into sheets, stream puts the sheets behind the
 * workbook's global records, and xls or compound wraps the result in a compound file. Those bytes
 * then go through expectReadAs or readError, which end in the same list or message a user would
 * get. Rows, columns and style indexes count from 0 here.
 */
#include "laurex/model/classlist/namelist.h"
#include "tests/laurex/model/classlist/listcases.h"
#include "tests/laurex/model/classlist/xlsbuilder.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <cstring>

using namespace xlsbuilder;

namespace {

// Each UTF-16 unit becomes two bytes, low byte first, so a character outside the basic plane takes
// four.
QByteArray utf16(const QString& text) {
    QByteArray out;
    for (const QChar c : text)
        out += le16(c.unicode());
    return out;
}

// The bits are copied with memcpy because reading a double through an integer pointer is undefined
// behaviour. Writing them as little-endian keeps the file the same on any host: 1.0 ends in the
// bytes F0 3F.
QByteArray number(double value) {
    QByteArray out(8, '\0');
    quint64 bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    qToLittleEndian<quint64>(bits, out.data());
    return out;
}

// A formula cell: its stored result, then no flags, no cache and an empty formula.
QByteArray formula(quint16 row, quint16 column, quint16 xf, const QByteArray& result) {
    return record(0x0006, cell(row, column, xf) + result + le16(0) + le32(0) + le16(0));
}

// A result that is no number: its kind, a value, and 0xFFFF at the end.
QByteArray special(quint8 kind, quint8 value = 0) {
    // Kind 0 announces a text in a later record, 1 is a truth value, 2 an error code and 3 an
    // empty text. So special(2, 0x07) gives 02 00 07 00 00 00 FF FF, which is shown as #DZIEL/0!.
    QByteArray out(8, '\0');
    out[0] = static_cast<char>(kind);
    out[2] = static_cast<char>(value);
    out[6] = out[7] = '\xFF';
    return out;
}

QByteArray rk(quint32 value) { return le32(value); }
// The low two bits are flags: 0x02 marks a whole number and 0x01 a value in hundredths. 2 is
// stored as 2 × 4 + 2 = 10, and 350 with both flags reads as 3.50. The cast comes first so that
// the shift works on an unsigned value.
QByteArray rkInteger(qint32 value) { return le32(static_cast<quint32>(value) << 2 | 0x02); }

QByteArray oneSheet(const QByteArray& globals, const QByteArray& cells) {
    return xls(stream(globals, {{"Arkusz1", cells}}));
}

// Formats: 0 General, 1 "0.00", 2 the built-in date.
const QByteArray formats = record(0x041E, le16(164) + text("0.00")) + record(0x00E0, le16(0) + le16(0)) +
                           record(0x00E0, le16(0) + le16(164)) + record(0x00E0, le16(0) + le16(14));

const QByteArray header = label(0, 0, "Nazwisko") + label(0, 1, "Klasa");

}  // namespace

TEST(XlsReader, ReadsRecordsAsTheSheetShowsThem) {
    // Shared strings: the third continues in a second record as two-byte characters,
    // the second carries a rich-text run, the fourth phonetic data across a third record.
    const QByteArray strings = record(0x00FC, le32(4) + le32(4) + text("Nazwisko") + le16(5) + '\x08' + le16(1) +
                                                  "Klasa" + le32(0) + le16(8) + '\0' + "Anna ") +
                               record(0x003C, QByteArray(1, '\x01') + utf16(QStringLiteral("Żak")) + le16(2) + '\x04' +
                                                  le32(6) + "3a" + "abc") +
                               record(0x003C, "def");
    // The cells hold only indexes into the table above. Index 2 must give "Anna Żak": its count of
    // 8 covers 5 one-byte characters, then 3 two-byte ones after the break, where a new flag byte
    // sets the width. Index 3 is "3a" with 6 phonetic bytes, split 3 and 3 across the next break;
    // they must be skipped and never shown.
    const QByteArray shared = record(0x00FD, cell(0, 0) + le32(0)) + record(0x00FD, cell(0, 1) + le32(1)) +
                              record(0x00FD, cell(1, 0) + le32(2)) + record(0x00FD, cell(1, 1) + le32(3));

    // Record 0x04BC stands between a formula and its text, so the text cannot be expected right
    // behind the formula. The 0x00BD record starts at row 2, column 0, holds pairs of style and
    // number, and ends with its last column, 2. In 0x0205 the second byte tells a truth value from
    // an error, so 0x2A with 1 is #N/D!. The formula at row 3, column 4 announces a text that
    // never comes: it stays empty and must not take "ok" from the next cell.
    const QByteArray values = label(0, 0, "Lp") + label(0, 1, "Ocena") + label(0, 2, "Data") + label(0, 3, "Uwagi") +
                              label(0, 4, "Zdal") + label(0, 5, "Wynik") +
                              // Formula results: a number, a text in the record after it, a truth value, an error.
                              formula(1, 0, 0, number(1)) + record(0x0203, cell(1, 1, 1) + number(4.125)) +
                              record(0x027E, cell(1, 2, 2) + rkInteger(40980)) + formula(1, 3, 0, special(0)) +
                              record(0x04BC, QByteArray(10, '\0')) + record(0x0207, text("kl. 3a")) +
                              formula(1, 4, 0, special(1, 1)) + formula(1, 5, 0, special(2, 0x07)) +
                              // Several numbers in one record, one in hundredths; truth and error constants.
                              record(0x00BD, le16(2) + le16(0) + le16(0) + rkInteger(2) + le16(1) +
                                                 rk(350u << 2 | 0x03) + le16(2) + rkInteger(40981) + le16(2)) +
                              record(0x0205, cell(2, 4) + '\0' + '\0') + record(0x0205, cell(2, 5) + '\x2A' + '\x01') +
                              // A whole-number double packed in 30 bits: 0.5 is 0x3FE00000'00000000.
                              label(3, 0, "3") + record(0x027E, cell(3, 1, 1) + rk(0x3FE00000)) +
                              // An empty text result, and a formula cell with no STRING after it.
                              formula(3, 3, 0, special(3)) + formula(3, 4, 0, special(0)) + label(3, 5, "ok");

    // A chart inside the sheet is a stream of its own: its cells are none of the sheet's.
    const QByteArray chart = bof(0x0020) + label(5, 0, "wykres") + eof();

    // Day 40980 is 12.03.2012 in the usual count, while day 0 in the 1904 count is 01.01.1904. The
    // chart case has "Anna" after the chart, so the chart's own end record must not end the sheet.
    // The last case claims 65,536 × 256 cells, nearly 17 million, though only three exist.
    const ListCase cases[] = {
        {"shared strings with continuations, runs and phonetic data",
         "a.xls",
         oneSheet(strings, shared),
         {"Nazwisko", "Klasa"},
         {{QStringLiteral("Anna Żak"), "3a"}}},
        {"numbers by their formats, formula results, truth values and errors",
         "a.xls",
         oneSheet(formats, values),
         {"Lp", "Ocena", "Data", "Uwagi", "Zdal", "Wynik"},
         {{"1", "4,13", "12.03.2012", "kl. 3a", "PRAWDA", QStringLiteral("#DZIEL/0!")},
          {"2", "3,50", "13.03.2012", "", QStringLiteral("FAŁSZ"), "#N/D!"},
          {"3", "0,50", "", "", "", "ok"}}},
        {"dates counted from 1904",
         "a.xls",
         oneSheet(formats + record(0x0022, le16(1)), header + record(0x027E, cell(1, 0, 2) + rkInteger(0))),
         {"Nazwisko", "Klasa"},
         {{"01.01.1904"}}},
        {"a chart's cells inside the sheet",
         "a.xls",
         oneSheet({}, header + chart + label(1, 0, "Anna")),
         {"Nazwisko", "Klasa"},
         {{"Anna"}}},
        {"a sheet claiming 65,536 × 256 cells with three filled",
         "a.xls",
         oneSheet({},
                  record(0x0200, le32(0) + le32(65536) + le16(0) + le16(256) + le16(0)) + header + label(1, 0, "Anna")),
         {"Nazwisko", "Klasa"},
         {{"Anna"}}},
    };
    for (const ListCase& c : cases)
        expectReadAs(c);

    ProgramFolder folder{QStringList{}};
    folder.write("a.xls", xls(stream({}, {{"Klasa 3a", header + label(1, 0, "Anna")},
                                          {"Kolo", label(0, 0, "Uczestnik") + label(1, 0, "Piotr")}})));
    // Asking for the second sheet must use that sheet's own offset in the stream; "Anna" in the
    // result would mean the first one was read.
    const namelist::ListFile other = namelist::read(folder.file("a.xls"), QStringLiteral("Kolo"));
    EXPECT_EQ(other.sheets, (QStringList{"Klasa 3a", "Kolo"}));
    EXPECT_EQ(rowsOf(other.list), (Rows{{"Piotr"}}));
}

TEST(XlsReader, HostileFilesAreRefusedInPolishWithinBounds) {
    const QByteArray good = stream({}, {{"Arkusz1", header}});
    // A sector chain pointing back: the stream's fourth sector leads to its second.
    QByteArray looping = xls(good);
    // The sector table comes after the 512-byte header and the stream's sectors, rounded up: a
    // stream of 4096 bytes takes 8 sectors, which puts the table at 512 + 8 × 512 = 4608. This
    // follows the layout xls() produces, so a change there has to be matched here.
    const qsizetype table = 512 + 512 * ((good.size() + 511) / 512);
    // Entries are 4 bytes each and count from 0, so entry 3 now leads to sector 1 and the chain
    // runs 0, 1, 2, 3, 1, 2, 3 without end.
    qToLittleEndian<quint32>(1, looping.data() + table + 3 * 4);

    const QString damaged = QStringLiteral("plik jest uszkodzony lub niekompletny.");
    const QString encrypted = QStringLiteral("plik jest zaszyfrowany hasłem; zapisz go bez hasła.");
    const QString older =
        QStringLiteral("to skoroszyt Excela starszego niż 97; zapisz go jako .xlsx, .ods albo .xls (Excel 97–2003).");
    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        QString error;
    };
    // The shared string promises 9 characters, but its two records hold 4 + 4. The length 5 for
    // "\0Nowa" is given because the literal starts with a zero byte, which would otherwise end it
    // at once. Column 1000 is the 1001st, just over the limit. An encrypted .xlsx is a compound
    // file and not a ZIP, so it is known by its EncryptedPackage and EncryptionInfo streams,
    // whatever its extension.
    const Case cases[] = {
        {"a record running past the stream's end", "a.xls", oneSheet({}, header + le16(0x0204) + le16(100) + "abc"),
         damaged},
        {"a cell record cut short", "a.xls", oneSheet({}, header + record(0x00FD, cell(1, 0))), damaged},
        {"a shared string past the table", "a.xls",
         oneSheet(record(0x00FC, le32(1) + le32(1) + text("Anna")), header + record(0x00FD, cell(1, 0) + le32(1))),
         damaged},
        {"a string longer than its record", "a.xls",
         oneSheet({}, header + record(0x0204, cell(1, 0) + le16(100) + '\0' + "Anna")), damaged},
        {"a shared string longer than its records", "a.xls",
         oneSheet(record(0x00FC, le32(1) + le32(1) + le16(9) + '\0' + "Anna") + record(0x003C, QByteArray("\0Nowa", 5)),
                  header),
         damaged},
        {"a sheet beyond the stream", "a.xls", xls(bof(0x0005) + boundSheet(1 << 30, "Arkusz1") + eof()), damaged},
        {"a sector chain that loops", "a.xls", looping, damaged},
        {"a filled column past the 1000th", "a.xls", oneSheet({}, header + label(1, 1000, "x")),
         QStringLiteral("arkusz ma ponad 1000 kolumn, a lista osób ma ich kilka.")},
        {"an encrypted .xls", "a.xls", oneSheet(record(0x002F, le16(1) + QByteArray(52, '\0')), header), encrypted},
        {"an encrypted .xlsx, whatever its name", "a.xlsx",
         compound({{QStringLiteral("EncryptionInfo"), "x"}, {QStringLiteral("EncryptedPackage"), "y"}}), encrypted},
        {"no sheets", "a.xls", xls(bof(0x0005) + eof()), QStringLiteral("skoroszyt nie ma żadnego arkusza.")},
        {"a workbook of Excel 95", "a.xls",
         compound({{QStringLiteral("Book"), record(0x0809, le16(0x0500) + le16(5)) + eof()}}), older},
        {"an Office file that is no workbook", "a.xls", compound({{QStringLiteral("WordDocument"), "x"}}),
         QStringLiteral("to plik pakietu Office, ale nie skoroszyt .xls.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(readError(c.file, c.bytes),
                  QStringLiteral("Skoroszyt „%1” nie został wczytany: %2").arg(c.file, c.error));
        // The limit is in milliseconds and is checked only once the read has returned, so it
        // catches a slow refusal; a read that never ends would hang the test instead.
        EXPECT_LT(clock.elapsed(), 2000);
    }
}
