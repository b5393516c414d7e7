/*
 * Checks that a class list read from a workbook gives the expected columns and rows whether the
 * file is .xlsx, .ods or .xls, and that damaged or oversized files are refused with a Polish
 * message. The tests call namelist::read on stored fixtures and on small workbooks put together by
 * the builders in workbookbytes.h. Built cases go through expectReadAs when they should read and
 * through readError when they should not. Expected values are Polish display texts, such as 4,13
 * and PRAWDA, so a change in cell formatting shows up here.
 */
#include "archiwizator/model/zipfile.h"
#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/namelist.h"
#include "tests/laurex/model/classlist/listcases.h"
#include "tests/laurex/model/classlist/workbookbytes.h"
#include "tests/support/peakmemory.h"
#include "tests/support/programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace {

// LAUREX_WORKBOOKS must be a string literal, because the compiler joins it to the "/" beside it.
QString fixturePath(const QString& name) { return QStringLiteral(LAUREX_WORKBOOKS "/") + name; }

// A file that cannot be opened gives an empty array, so a missing fixture surfaces later as a
// wrong result in the test that uses it.
QByteArray fixture(const QString& name) {
    QFile file(fixturePath(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Made by openpyxl and saved again by LibreOffice, as teachers get them: a merged
// title and an empty row above the header, an empty row inside, formulas giving
// numbers, truth values, text and errors, number and date formats, a second sheet.
TEST(Workbook, ReadsEachKindFromItsHeaderRowAsTheSpreadsheetShowsIt) {
    const QStringList columns{QStringLiteral("Imię i nazwisko"), "Klasa",    "Ocena 1",    "Ocena 2",
                              QStringLiteral("Średnia"),         "Urodzony", "Frekwencja", "Stypendium",
                              QStringLiteral("Wyróżnienie"),     "Lp",       "Test",       "Uwagi"};
    // Thousands are parted by a no-break space, so 1234.5 as money begins with "1", U+00A0,
    // "234,50". An ordinary space there would fail the comparison although it prints the same.
    const QString nbsp(QChar(0x00A0));
    const Rows formatted{
        {QStringLiteral("Zofia Żółkiewska"), "3a", "5", "4,5", "4,75", "12.03.2012", "95%",
         "1" + nbsp + QStringLiteral("234,50 zł"), "PRAWDA", "1", "4,13", "kl. 3a"},
        {"Jan Kowalski", "3a", "4", "3", "3,50", "01.12.2011", "88%", QStringLiteral("0,00 zł"),
         QStringLiteral("FAŁSZ"), "2", "3,50", "#DZIEL/0!"},
        {QStringLiteral("Łucja Ćma"), "3a", "5", "5", "5,00", "30.01.2012", "100%", QStringLiteral("250,00 zł"),
         "PRAWDA", "3", "2,00", "#N/D!"},
    };
    // Expected rows stop at their last filled cell: those of openpyxl.xlsx hold 11 values for 12
    // columns because the last column is empty. Gaps before that point stay as empty strings,
    // which keeps later values under their titles.
    struct Case {
        const char* file;
        Rows rows;
    };
    const Case cases[] = {
        {"klasa.xlsx", formatted},
        {"klasa.ods", formatted},
        {"klasa.xls", formatted},
        // openpyxl keeps no formula results, so they are empty until a spreadsheet saves it.
        {"openpyxl.xlsx",
         {{QStringLiteral("Zofia Żółkiewska"), "3a", "5", "4,5", "", "12.03.2012", "95%",
           "1" + nbsp + QStringLiteral("234,50 zł"), "PRAWDA", "", "4,13"},
          {"Jan Kowalski", "3a", "4", "3", "", "01.12.2011", "88%", QStringLiteral("0,00 zł"), "", "", "3,50"},
          {QStringLiteral("Łucja Ćma"), "3a", "5", "5", "", "30.01.2012", "100%", QStringLiteral("250,00 zł"), "PRAWDA",
           "", "2,00"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // With no sheet named, the read settles on "Klasa 3a", the first of the two, and still
        // lists both.
        const namelist::ListFile file = namelist::read(fixturePath(c.file));
        EXPECT_EQ(file.sheets, (QStringList{"Klasa 3a", QStringLiteral("Zajęcia dodatkowe")}));
        EXPECT_EQ(file.sheet, "Klasa 3a");
        EXPECT_EQ(file.format, namelist::Format::Table);
        EXPECT_EQ(file.list.columns, columns);
        EXPECT_EQ(rowsOf(file.list), c.rows);
        // The text the window shows reads back to the same list.
        EXPECT_EQ(rowsOf(namelist::parse(file.text, namelist::Format::Table)), c.rows);

        const namelist::ListFile other = namelist::read(fixturePath(c.file), QStringLiteral("Zajęcia dodatkowe"));
        EXPECT_EQ(other.list.columns, (QStringList{"Uczestnik", QStringLiteral("Koło"), "Godzin"}));
        EXPECT_EQ(rowsOf(other.list), (Rows{{"Anna Nowak", "szachy", "12,5"},
                                            {QStringLiteral("Piotr Wiśniewski"), QStringLiteral("chór"), "30"}}));
        // The message itself is checked, so the exception is caught by hand instead of with
        // EXPECT_THROW. ADD_FAILURE covers the path where nothing is thrown, which would otherwise
        // pass unnoticed. The message gives the file's name without its folder and lists the
        // sheets in workbook order.
        try {
            namelist::read(fixturePath(c.file), QStringLiteral("Klasa 3c"));
            ADD_FAILURE() << "an unknown sheet was read";
        } catch (const namelist::UnknownSheet& e) {
            EXPECT_EQ(e.text(), QStringLiteral("W skoroszycie „%1” nie ma arkusza „Klasa 3c”. Arkusze: Klasa 3a, "
                                               "Zajęcia dodatkowe.")
                                    .arg(c.file));
        }
    }
}

TEST(Workbook, JoinsStringRunsAndShowsTruthErrorsAndDatesFrom1904) {
    // 01.01.1904 is day 0 of the 1904 count, so a reader that treats 0 as no date, or is a day
    // off, fails on the second row.
    const namelist::ListFile file = namelist::read(fixturePath("runs.xlsx"));
    EXPECT_EQ(file.list.columns, (QStringList{"Osoba", "Data", "Obecny", "Wynik"}));
    EXPECT_EQ(rowsOf(file.list), (Rows{{"Anna Nowak", "13.03.2011", "PRAWDA", "#DZIEL/0!"},
                                       {"Jan Kowalski", "01.01.1904", QStringLiteral("FAŁSZ"), "ab"}}));
}

TEST(Workbook, ContentTellsTheKindNotTheName) {
    ProgramFolder folder{QStringList{}};
    // The three names mislead in different ways: an .ods called .csv, an .xlsx with no extension
    // and an .xls called .txt. A reader going by extension would take two of them for plain text.
    QFile::copy(fixturePath("klasa.ods"), folder.file("klasa.csv"));
    QFile::copy(fixturePath("klasa.xlsx"), folder.file("klasa"));
    QFile::copy(fixturePath("klasa.xls"), folder.file("klasa.txt"));
    EXPECT_EQ(namelist::read(folder.file("klasa.csv")).list.rows.size(), 3u);
    EXPECT_EQ(namelist::read(folder.file("klasa")).sheets.size(), 2);
    EXPECT_EQ(namelist::read(folder.file("klasa.txt")).list.rows.size(), 3u);
    // Plain text has no sheets, so asking for one by name must throw instead of quietly returning
    // the text's own list.
    folder.write("lista.txt", "Anna\n");
    EXPECT_THROW(namelist::read(folder.file("lista.txt"), QStringLiteral("Arkusz1")), namelist::UnknownSheet);
}

// Rows above the header go, and so do cells nobody filled, however far they claim to be.
TEST(Workbook, TheHeaderIsTheFirstRowOfTwoFilledCells) {
    // In the first case row 1 has one filled cell and is passed over, so row 4 with two becomes
    // the header. The second has no row of two, so the first filled row serves, and the list
    // starts at column B. XFD1048576 is column 16384 of the last row; being empty, it adds no
    // column. The .ods case claims 1,048,000 × 16,384 empty cells, about 17 billion, so they must
    // be skipped and not stored. Its "3a" repeated twice reaches a third column without a title,
    // which is named by its place, "Kolumna 3".
    const ListCase cases[] = {
        {"a title and an empty row above",
         "a.xlsx",
         xlsxRows("<row r=\"1\">" + inlineCell("A1", "Lista klasy 3a") + "</row><row r=\"4\">" +
                  inlineCell("A4", "Nazwisko") + inlineCell("B4", "Klasa") + "</row><row r=\"5\">" +
                  inlineCell("A5", "Anna") + inlineCell("B5", "3a") + "</row>"),
         {"Nazwisko", "Klasa"},
         {{"Anna", "3a"}}},
        {"a one-column sheet away from the corner: its first filled row",
         "a.xlsx",
         xlsxRows("<row r=\"2\">" + inlineCell("B2", "Osoba") + "</row><row r=\"3\">" + inlineCell("B3", "Anna") +
                  "</row>"),
         {"Osoba"},
         {{"Anna"}}},
        {"an empty cell at the last place a sheet has",
         "a.xlsx",
         xlsxRows("<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Klasa") + "</row><row>" +
                  inlineCell("A2", "Anna") + "<c r=\"XFD1048576\"/></row>"),
         {"Nazwisko", "Klasa"},
         {{"Anna"}}},
        {"empty rows and columns repeated in the millions",
         "a.ods",
         ods("<table:table-column table:number-columns-repeated=\"16384\"/>" + odsHeader +
             "<table:table-row table:number-rows-repeated=\"1048000\"><table:table-cell "
             "table:number-columns-repeated=\"16384\"/></table:table-row><table:table-row>" +
             odsCell("Anna") + odsCell("3a", "table:number-columns-repeated=\"2\"") + "</table:table-row>"),
         {"Nazwisko", "Klasa", "Kolumna 3"},
         {{"Anna", "3a", "3a"}}},
    };
    for (const ListCase& c : cases)
        expectReadAs(c);
}

// Spreadsheets save a table in shorter ways than cell by cell, and count days and
// hours in ways of their own; each cell still reads where and as the spreadsheet shows it.
TEST(Workbook, EveryCellReadsWhereAndAsTheSpreadsheetShowsIt) {
    // Column A has no title but holds numbers, so it is kept as "Kolumna 1". The covered cell
    // after a merged one must still take up its column, or "3a" would slide under "Imię". Counting
    // from 1904, day 366 is 01.01.1905, since 1904 was a leap year. Under [h]:mm the hours run on
    // past a day: 1.5 days are 36:00 and 100 days are 2400:00. The .ods style says the same with
    // truncate-on-overflow set to false.
    const ListCase cases[] = {
        {"an untitled number column left of the header",
         "a.xlsx",
         xlsxRows("<row r=\"1\">" + inlineCell("B1", "Nazwisko") + inlineCell("C1", "Klasa") + "</row><row r=\"2\">" +
                  numberCell("A2", "1") + inlineCell("B2", "Anna") + inlineCell("C2", "3a") + "</row><row r=\"3\">" +
                  numberCell("A3", "2") + inlineCell("B3", "Jan") + inlineCell("C3", "3b") + "</row>"),
         {"Kolumna 1", "Nazwisko", "Klasa"},
         {{"1", "Anna", "3a"}, {"2", "Jan", "3b"}}},
        {"two equal rows saved as one repeated row, then another row",
         "a.ods",
         ods(odsHeader + "<table:table-row table:number-rows-repeated=\"2\">" + odsCell("Anna") + odsCell("3a") +
             "</table:table-row><table:table-row>" + odsCell("Jan") + odsCell("3b") + "</table:table-row>"),
         {"Nazwisko", "Klasa"},
         {{"Anna", "3a"}, {"Anna", "3a"}, {"Jan", "3b"}}},
        {"a cell merged across two columns inside the table",
         "a.ods",
         ods("<table:table-row>" + odsCell("Nazwisko") + odsCell(QStringLiteral("Imię").toUtf8()) + odsCell("Klasa") +
             "</table:table-row><table:table-row>" + odsCell("Nowak Anna", "table:number-columns-spanned=\"2\"") +
             "<table:covered-table-cell/>" + odsCell("3a") + "</table:table-row><table:table-row>" + odsCell("Kowal") +
             odsCell("Jan") + odsCell("3b") + "</table:table-row>"),
         {"Nazwisko", QStringLiteral("Imię"), "Klasa"},
         {{"Nowak Anna", "", "3a"}, {"Kowal", "Jan", "3b"}}},
        {"a workbook counting days from 1904",
         "a.xlsx",
         xlsx(Book{"<row>" + inlineCell("A1", "Osoba") + inlineCell("B1", "Data") + inlineCell("C1", "Czas") +
                       "</row><row>" + inlineCell("A2", "Anna") + numberCell("B2", "0", 1) +
                       numberCell("C2", "1.5", 2) + "</row><row>" + inlineCell("A3", "Jan") +
                       numberCell("B3", "366", 1) + numberCell("C3", "100", 2) + "</row></sheetData></worksheet>",
                   0,
                   {},
                   {},
                   "<workbookPr date1904=\"true\"/>",
                   {"DD.MM.YYYY", "[h]:mm"}}),
         {"Osoba", "Data", "Czas"},
         {{"Anna", "01.01.1904", "36:00"}, {"Jan", "01.01.1905", "2400:00"}}},
        {"spans under an elapsed-hours style",
         "a.ods",
         ods("<table:table-row>" + odsCell("Osoba") + odsCell("Czas") + "</table:table-row><table:table-row>" +
                 odsCell("Anna") + odsTime("PT36H00M00S", "36:00") + "</table:table-row><table:table-row>" +
                 odsCell("Jan") + odsTime("PT2400H00M00S", "2400:00") + "</table:table-row>",
             "<number:time-style style:name=\"N1\" number:truncate-on-overflow=\"false\"><number:hours/>"
             "<number:text>:</number:text><number:minutes number:style=\"long\"/></number:time-style>"
             "<style:style style:name=\"ce1\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>"),
         {"Osoba", "Czas"},
         {{"Anna", "36:00"}, {"Jan", "2400:00"}}},
    };
    for (const ListCase& c : cases)
        expectReadAs(c);
}

TEST(Workbook, HostileFilesAreRefusedQuicklyInPolishWithLittleMemory) {
    // Nothing in the workbook refers to these entities, so the refusal has to come from the
    // declaration itself, before anything is expanded.
    const QByteArray laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE workbook [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;\">"
        "]>";
    // Columns 0 to 1000 make 1001 cells, one more than the limit. The cells carry no reference, so
    // their columns follow from their order alone.
    QByteArray wideRow = "<row>";
    for (int column = 0; column <= 1000; ++column)
        wideRow += "<c t=\"inlineStr\"><is><t>x</t></is></c>";
    const QByteArray whole = fixture("klasa.xlsx");
    const QByteArray wholeOds = fixture("klasa.ods");
    const QByteArray wholeXls = fixture("klasa.xls");
    // The bytes only look random: a fixed formula gives 13, 151, 38 and so on in each run, so a
    // failure can be repeated. They start with neither a ZIP nor a compound file signature, which
    // the last check of this test relies on.
    QByteArray random(4096, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = static_cast<char>((i * 7919 + 13) % 251);
    const QByteArray compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

    struct Case {
        const char* what;
        const char* file;
        QByteArray bytes;
        QString error;
    };
    const QString unpacked = QStringLiteral("po rozpakowaniu byłby wielokrotnie większy niż jakakolwiek lista osób.");
    const QString damaged = QStringLiteral("plik jest uszkodzony lub niekompletny.");
    // The first bomb unpacks to 64 MiB, past the size cap. The second stays under it with 10 MiB
    // and closes its XML properly, so only its packing ratio can get it refused. A filled
    // XFD1048576 is an error, while the same cell left empty is ignored in the header test above.
    // AAAA1 has four letters, but columns end at XFD. Cutting 100 bytes off the .ods removes the
    // end of the ZIP, where its directory is found.
    const Case cases[] = {
        {"a part packed far tighter than any sheet", "a.xlsx", xlsx("", 64LL * 1024 * 1024), unpacked},
        {"a sheet packed far tighter than any sheet, under the size cap", "a.xlsx",
         xlsx(Book{"<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Klasa") + "</row>", 10 * 1024 * 1024,
                   "</sheetData></worksheet>"}),
         unpacked},
        {"entities in a DTD", "a.xlsx", xlsx("</sheetData></worksheet>", 0, laughs),
         QStringLiteral("część „xl/workbook.xml” ma deklarację typu dokumentu (DTD), której skoroszyty nie mają.")},
        {"a filled cell at the last column", "a.xlsx", xlsxRows("<row>" + inlineCell("XFD1048576", "x") + "</row>"),
         QStringLiteral("arkusz ma ponad 1000 kolumn, a lista osób ma ich kilka.")},
        {"a row of 1001 filled cells", "a.xlsx", xlsxRows(wideRow + "</row>"),
         QStringLiteral("arkusz ma ponad 1000 kolumn, a lista osób ma ich kilka.")},
        {"a cell reference past the sheet", "a.xlsx", xlsxRows("<row>" + inlineCell("AAAA1", "x") + "</row>"),
         QStringLiteral("odwołanie do komórki „AAAA1” jest błędne.")},
        {"a filled row repeated a million times", "a.ods",
         ods(odsHeader + "<table:table-row table:number-rows-repeated=\"1000000\">" + odsCell("Anna") +
             "</table:table-row>"),
         QStringLiteral("arkusz powtarza wypełnioną komórkę ponad 1000 razy, czego lista osób nie robi.")},
        {"a filled cell repeated a million times", "a.ods",
         ods(odsHeader + "<table:table-row>" + odsCell("Anna", "table:number-columns-repeated=\"1000000\"") +
             "</table:table-row>"),
         QStringLiteral("arkusz powtarza wypełnioną komórkę ponad 1000 razy, czego lista osób nie robi.")},
        {"a truncated .xlsx", "a.xlsx", whole.left(whole.size() / 2), damaged},
        {"a truncated .ods", "a.ods", wholeOds.left(wholeOds.size() - 100), damaged},
        {"a truncated .xls", "a.xls", wholeXls.left(wholeXls.size() / 2), damaged},
        {"random bytes after a compound file's signature", "a.xls", compound + random, damaged},
        {"random bytes after a ZIP signature", "a.xlsx", "PK\x03\x04" + random, damaged},
        {"a ZIP that is no workbook", "a.xlsx", zip({{"word/document.xml", "<w/>"}}),
         QStringLiteral("to archiwum ZIP, ale nie skoroszyt .xlsx ani .ods.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readError(c.file, c.bytes),
                  QStringLiteral("Skoroszyt „%1” nie został wczytany: %2").arg(c.file, c.error));
    }
    // Without a known signature the content is not taken for a workbook at all, so the message
    // differs from the one above even though the name ends in .xlsx.
    EXPECT_EQ(readError("klasa.xlsx", random),
              QStringLiteral("Plik „klasa.xlsx” nie jest skoroszytem (.xlsx, .ods ani .xls), który da się odczytać: "
                             "jest uszkodzony albo to inny rodzaj pliku."));
}

TEST(Workbook, BombsTakeNoMoreMemoryThanTheCapsAllow) {
    if (const char* why = noPeakReason())
        GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
    ProgramFolder folder{QStringList{}};
    // The spaces are written as filler, block by block, so making the bomb does not itself take
    // half a gigabyte.
    folder.write("bomba.xlsx", xlsx("", 512LL * 1024 * 1024));
    // The peak is reset after the bomb is built, so the difference below counts the read and not
    // the preparation.
    resetPeak();
    const long before = peakKb();
    EXPECT_THROW(namelist::read(folder.file("bomba.xlsx")), AppError);
    // Half a gigabyte of spaces packs to half a megabyte; it stops inflating at the
    // 50 MB cap, held once while growing.
    EXPECT_LT(peakKb() - before, 128 * 1024);

    // Sheets claiming every cell an .xls can have take memory only for the cells filled.
    resetPeak();
    // A fresh baseline is needed here: measured against the peak left by the bomb, growth in this
    // read could stay hidden and the check would pass for nothing.
    const long beforeXls = peakKb();
    const namelist::ListFile far = namelist::read(fixturePath("daleko.xls"));
    EXPECT_LT(peakKb() - beforeXls, 16 * 1024);
    // ASSERT stops the test when the row is missing, because the next line reads from it. Column
    // 255 is the last of the 256 an .xls sheet can have.
    ASSERT_EQ(far.list.rows.size(), 1u);
    EXPECT_EQ(far.list.value(0, 255), "x");
}
