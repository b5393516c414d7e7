/*
 * Feeds hostile or extreme workbooks to the list reader and checks that it either reads them
 * correctly or refuses them with an exact Polish message. Small helpers build ODS and XLSX cells
 * and rows, which are zipped into workbooks and read through the same functions as ordinary lists.
 * Covered are repeat counts near the 64-bit limit, numbers that are not finite, encryption,
 * damaged XML and the time large sheets take. The last test leaves files aside and checks number
 * and date formatting at its limits.
 */
#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/namelist.h"
#include "tests/laurex/model/classlist/listcases.h"
#include "tests/laurex/model/classlist/workbookbytes.h"

#include <gtest/gtest.h>

#include <ctime>
#include <limits>

namespace {

// The largest signed 64-bit number as attribute text: adding even one more cell to such a run
// overflows.
const QByteArray most = QByteArray::number(std::numeric_limits<qint64>::max());
// A quarter of the largest number, so two such runs side by side still add up to a countable
// total, about half of it.
const QByteArray half = QByteArray::number(std::numeric_limits<qint64>::max() / 4);

QByteArray emptyCells(const QByteArray& repeats) {
    return "<table:table-cell table:number-columns-repeated=\"" + repeats + "\"/>";
}

QByteArray odsRow(const QByteArray& cells, const QByteArray& attributes = {}) {
    return "<table:table-row " + attributes + ">" + cells + "</table:table-row>";
}

// The value appears both as the attribute and as the displayed text, so a word such as "nan"
// stands in both places.
QByteArray odsNumber(const QByteArray& value, const QByteArray& attributes = {}) {
    return "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\" " + attributes + "><text:p>" +
           value + "</text:p></table:table-cell>";
}

QByteArray xlsxNumber(const QByteArray& reference, const QByteArray& value) {
    return "<c r=\"" + reference + "\"><v>" + value + "</v></c>";
}

// Processor time, not time on the clock, so waiting for other jobs on a shared machine does not
// count against the reader.
double cpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// Wraps a reason in the sentence that workbook errors begin with, so the tests spell out only the
// part that differs.
QString refusal(const char* file, const QString& reason) {
    return QStringLiteral("Skoroszyt „%1” nie został wczytany: %2").arg(QString::fromUtf8(file), reason);
}

}  // namespace

// Repeats, columns and rows are counted without overflow: a count past what a number
// holds is refused, an empty run however long is read past.
TEST(SheetBounds, CountsPastAnyNumberAreRefusedOrReadNeverWrappedAround) {
    const QString uncountable = QStringLiteral("arkusz powtarza komórki lub wiersze więcej razy, niż da się policzyć.");
    struct Case {
        const char* what;
        QByteArray bytes;
        QString error;  // empty: read as Anna's list
    };
    // In the first case the filled cell would stand after 2^63 - 1 + 2 empty ones, a position that
    // cannot be expressed. In the last, two runs of 2^61 - 1 fit, and being empty they add no
    // columns: the list still has two.
    const Case cases[] = {
        {"a filled cell after empty runs past any number",
         ods(odsHeader + odsRow(emptyCells(most) + emptyCells("2") + odsCell("Anna"))), uncountable},
        {"two longest empty runs in a row", ods(odsHeader + odsRow(emptyCells(most) + emptyCells(most))), uncountable},
        {"columns declared past any number",
         ods("<table:table-column table:number-columns-repeated=\"" + most +
             "\"/><table:table-column table:number-columns-repeated=\"2\"/>" + odsHeader),
         uncountable},
        {"rows repeated past any number",
         ods(odsHeader + odsRow(emptyCells("2"), "table:number-rows-repeated=\"" + most + "\"") +
             odsRow(emptyCells("2"), "table:number-rows-repeated=\"" + most + "\"")),
         uncountable},
        {"a run of empty cells and rows longer than any sheet",
         ods(odsHeader + odsRow(odsCell("Anna") + odsCell("3a") + emptyCells(half) + emptyCells(half)) +
             odsRow(emptyCells(half), "table:number-rows-repeated=\"" + half + "\"")),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.error.isEmpty())
            expectReadAs({c.what, "a.ods", c.bytes, {"Nazwisko", "Klasa"}, {{"Anna", "3a"}}});
        else
            EXPECT_EQ(readError("a.ods", c.bytes), refusal("a.ods", c.error));
    }
}

TEST(SheetBounds, ANumberThatIsNotFiniteIsADamagedCellNamedBySheetAndPlace) {
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* cell;
    };
    // XLSX cells carry their own reference, and the message must use it: AB30 is the first cell of
    // the second row written. ODS cells have none, so the place is counted: 26 empty cells put the
    // number in the 27th column, AA, and the header puts it in row 2. Of the three repeated rows
    // the first is named. 1e999 is too large for a double.
    const Case cases[] = {
        {"a.xlsx",
         xlsxRows("<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Ocena") + "</row><row>" +
                  inlineCell("A2", "Anna") + xlsxNumber("B2", "nan") + "</row>"),
         "B2"},
        {"a.xlsx",
         xlsxRows("<row>" + inlineCell("A1", "Nazwisko") + inlineCell("C7", "Ocena") + "</row><row>" +
                  xlsxNumber("AB30", "-inf") + "</row>"),
         "AB30"},
        {"a.xlsx", xlsxRows("<row>" + xlsxNumber("A1", "1e999") + "</row>"), "A1"},
        {"a.ods", ods(odsHeader + odsRow(odsCell("Anna") + odsNumber("inf"))), "B2"},
        {"a.ods", ods(odsHeader + odsRow(emptyCells("26") + odsNumber("nan"), "table:number-rows-repeated=\"3\"")),
         "AA2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(readError(c.file, c.bytes),
                  refusal(c.file, QStringLiteral("komórka %1 arkusza „Arkusz1” jest uszkodzona: jej liczba nie "
                                                 "jest skończona.")
                                      .arg(QString::fromUtf8(c.cell))));
    }
}

// Saved with a password by LibreOffice, and the smallest manifest that says so.
TEST(SheetBounds, AnEncryptedOdsIsNamedSo) {
    const QString encrypted = QStringLiteral("plik jest zaszyfrowany hasłem; zapisz go bez hasła.");
    try {
        namelist::read(QStringLiteral(LAUREX_WORKBOOKS "/zaszyfrowana.ods"));
        // Reached only when the read did not throw, which would otherwise let the test pass
        // silently.
        ADD_FAILURE() << "read";
    } catch (const AppError& e) {
        EXPECT_EQ(e.text(), refusal("zaszyfrowana.ods", encrypted));
    }

    // The encryption-data element within the entry for content.xml is what marks the file as
    // encrypted.
    const QByteArray manifest =
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\">"
        "<manifest:encryption-data manifest:checksum-type=\"SHA1/1K\" manifest:checksum=\"AAAA\">"
        "<manifest:algorithm manifest:algorithm-name=\"Blowfish CFB\" manifest:initialisation-vector=\"AAAA\"/>"
        "</manifest:encryption-data></manifest:file-entry></manifest:manifest>";
    // Bytes that are not XML: they start 7, 138, 13, and since 131 is odd they run through all 256
    // values. A reader that ignored the manifest would report damaged content instead of
    // encryption.
    QByteArray scrambled(2048, '\0');
    for (int i = 0; i < scrambled.size(); ++i)
        scrambled[i] = static_cast<char>((i * 131 + 7) % 256);
    EXPECT_EQ(readError("klasa.ods", zip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet"},
                                          {"content.xml", scrambled},
                                          {"META-INF/manifest.xml", manifest}})),
              refusal("klasa.ods", encrypted));
}

// The XML reader's English stays in the log; the user reads Polish words and where.
TEST(SheetBounds, DamagedXmlIsDescribedInPolishWithLineAndColumn) {
    struct Case {
        QByteArray rows;
        QString reason;
    };
    // Each row breaks the XML in its own way: a character number beyond Unicode, an entity nobody
    // declared, a closing tag without its opening one, and an undeclared prefix.
    const Case cases[] = {
        {odsRow(odsCell("Anna &#xFFFFFF; Nowak")), QStringLiteral("błędne odwołanie do znaku")},
        {odsRow(odsCell("Anna&nbsp;Nowak")), QStringLiteral("nieznana encja")},
        {odsRow(odsCell("Anna") + "</table:table-cell>"), QStringLiteral("znacznik zamknięty innym, niż go otwarto")},
        {odsRow(odsCell("Anna") + "<unknown:cell/>"), QStringLiteral("nieznany przedrostek przestrzeni nazw")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        const QString error = readError("a.ods", ods(odsHeader + c.rows));
        // Compared only up to the word before the column number, which is left open. The line is 1
        // because the parts are joined without line breaks.
        EXPECT_TRUE(error.startsWith(refusal("a.ods", QStringLiteral("część „content.xml” jest uszkodzona (") +
                                                          c.reason + QStringLiteral(" w wierszu 1, kolumnie "))))
            << error.toStdString();
        // Words from the XML reader's English messages; finding one would mean its text had leaked
        // through to the user.
        for (const char* english : {"Invalid", "Entity", "declared", "mismatch", "Namespace"})
            EXPECT_FALSE(error.contains(QLatin1StringView(english))) << error.toStdString();
    }
}

// A format is parsed once however many cells share it, and a cell's column style is
// looked up, not searched for: a sheet of many cells reads in about a second.
TEST(SheetBounds, WorkFollowsTheCellsNotTheirFormatsOrDeclaredColumns) {
    // Loose, for a shared machine and the sanitizer build; before, these took minutes.
    constexpr double mostCpuSeconds = 30;

    // 2000 times "[Red]" and then "0.00" make 10,004 characters. Parsed anew for some 250,000
    // cells, that would be about 2.5 billion characters.
    QByteArray longCode;
    while (longCode.size() < 10000)
        longCode += "[Red]";
    longCode += "0.00";
    QByteArray sheet = "<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Ocena") + "</row>";
    // The cells carry no reference, so their columns follow from their order. The first data row
    // has 2 % 6 = 2 as its mark, which the format shows as the "2,00" expected below.
    for (int row = 2; row <= 125000; ++row)
        sheet += "<row><c s=\"1\"><v>" + QByteArray::number(row) + "</v></c><c s=\"1\"><v>" +
                 QByteArray::number(row % 6) + "</v></c></row>";
    // The cells' s="1" selects the second xf, which points to the long format defined as number
    // 164.
    const QByteArray styles = "<styleSheet " + mainNamespace +
                              "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"" + longCode +
                              "\"/></numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
                              "</cellXfs></styleSheet>";

    // As many cells as declared columns: searching the declarations from the start for each cell
    // would take billions of steps.
    QByteArray columns;
    QByteArray emptyRow;
    for (int column = 0; column < 80000; ++column) {
        // Named apart, so the file packs no tighter than a real one.
        columns += "<table:table-column table:style-name=\"co" + QByteArray::number(column * 7919) + "\"/>";
        emptyRow += "<table:table-cell/>";
    }
    const QByteArray wideOds = ods(columns + odsHeader + odsRow(odsCell("Anna") + odsCell("3a") + emptyRow));

    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        const char* firstMark;
    };
    const Case cases[] = {
        {"250,000 cells sharing a format of 10,000 characters", "a.xlsx",
         zip({{"xl/workbook.xml", "<workbook " + mainNamespace +
                                      " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                      "relationships\"><sheets><sheet name=\"Arkusz1\" r:id=\"rId1\"/></sheets>"
                                      "</workbook>"},
              {"xl/_rels/workbook.xml.rels",
               "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
              {"xl/styles.xml", styles},
              {"xl/worksheets/sheet1.xml",
               "<worksheet " + mainNamespace + "><sheetData>" + sheet + "</sheetData></worksheet>"}}),
         "2,00"},
        {"80,000 declared columns and 80,000 empty cells", "a.ods", wideOds, "3a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProgramFolder folder{QStringList{}};
        folder.write(c.file, c.bytes);
        // Started after the workbook is built and written, so only reading is timed.
        const double start = cpuSeconds();
        const NameList list = namelist::read(folder.file(c.file)).list;
        EXPECT_LT(cpuSeconds() - start, mostCpuSeconds);
        // Stops here on an empty list, because the next line looks into its first row.
        ASSERT_FALSE(list.rows.empty());
        EXPECT_EQ(list.value(0, 1), QString::fromUtf8(c.firstMark));
    }
}

TEST(CellFormat, ShowsWhatASpreadsheetShowsAtTheEdgesOfNumbersAndDates) {
    struct Case {
        const char* code;
        double value;
        QString shown;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Rounding may carry: 9.96 gives "10,0", and in scientific form the carry raises the exponent
    // to 1,0E+01. 0.1 is padded with zeros rather than with the digits of its binary form. The
    // largest double cannot be multiplied by 100 for a percentage, so it appears unscaled, in
    // exponent form and without the sign.
    const Case cases[] = {
        // Past 31.12.9999 or before the date system's start a date shows as its number.
        {"DD.MM.YYYY", 2958465, "31.12.9999"},
        {"DD.MM.YYYY", 2958466, "2958466"},
        {"DD.MM.YYYY", -1, "-1"},
        // Digits past the 15th significant one are zeros.
        {"0.000000000000000000", 3.14159, "3,141590000000000000"},
        {"0.000000000000000000000000000000", 0.1, "0,100000000000000000000000000000"},
        {"0", 123456789012345678.0, "123456789012346000"},
        {"0.00", 0.005, "0,01"},
        {"0.0", 9.96, "10,0"},
        {"0.0E+00", 9.96, "1,0E+01"},
        {"0.00E+00", 0, "0,00E+00"},
        {"0.00E+00", 5e-324, "4,94E-324"},
        {"0.00E+00", 1.7976931348623157e308, "1,80E+308"},
        {"0%", 1.7976931348623157e308, "1,797693135E+308"},
        // What readers refuse shows as nothing, never a number cast from NaN.
        {"0.00E+00", nan, ""},
        {"#,##0.00", inf, ""},
        {"0.0;-0.0", -inf, ""},
        {"DD.MM.YYYY", nan, ""},
        {"General", -inf, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Parsing and choosing the section are separate steps here, so one parsed FormatCode can
        // serve many values, as the sheet with a shared format requires.
        EXPECT_EQ(cellformat::show(c.value, FormatCode(QString::fromUtf8(c.code)).forValue(c.value)), c.shown)
            << c.value;
    }
}
