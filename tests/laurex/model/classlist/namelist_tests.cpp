/*
 * Checks how class lists are read from text and CSV files, and how a list row is merged into the
 * lines of a diploma. The reading tests feed raw bytes in several encodings and separators, then
 * files that must be refused with a particular Polish message. One test measures peak memory on a
 * long file with a very wide first row. The merging tests fill placeholders from a chosen row and
 * check where values are cut to the length of their line.
 */
#include "laurex/model/classlist/listmerge.h"
#include "laurex/model/classlist/namelist.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/text/cp1250.h"
#include "tests/laurex/model/classlist/listcases.h"
#include "tests/support/peakmemory.h"
#include "tests/support/programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Both ends are included: 2 and 4 give "Kolumna 2", "Kolumna 3" and "Kolumna 4". These are the
// names a column gets when the file has none for it.
QStringList unnamedColumns(int first, int last) {
    QStringList out;
    for (int i = first; i <= last; ++i)
        out << QStringLiteral("Kolumna %1").arg(i);
    return out;
}

}  // namespace

TEST(NameList, ReadsClassListsAsSchoolsExportThem) {
    const QByteArray bom("\xEF\xBB\xBF");
    const QString zofia = QStringLiteral("Zofia Żółkiewska");
    // A .txt file gives one column, "Osoba", with a person on each line that is not blank, while a
    // .csv takes its column names from the first row. In the ragged case "Anna" stays a row of one
    // value, the third value of Jan's row adds "Kolumna 3", and ";;" is dropped as empty. The
    // widest list has mostColumns - 1 commas, which separate exactly mostColumns fields.
    const ListCase cases[] = {
        {"UTF-8 with a byte order mark",
         "a.txt",
         bom + zofia.toUtf8() + "\nJan Kowalski\n",
         {"Osoba"},
         {{zofia}, {"Jan Kowalski"}}},
        {"UTF-8 without one, CR LF, blank lines skipped",
         "a.txt",
         zofia.toUtf8() + "\r\n\r\n  \r\nJan\r\n",
         {"Osoba"},
         {{zofia}, {"Jan"}}},
        {"Windows-1250 bytes", "a.txt", cp1250::encode(zofia) + "\n", {"Osoba"}, {{zofia}}},
        {"UTF-16 with a byte order mark",
         "a.txt",
         QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char*>(zofia.utf16()), zofia.size() * 2),
         {"Osoba"},
         {{zofia}}},
        {"semicolons, Windows-1250, CR LF",
         "k.csv",
         cp1250::encode(QStringLiteral("Nazwisko;Klasa\r\nŁucja Ćma;3b\r\n")),
         {"Nazwisko", "Klasa"},
         {{QStringLiteral("Łucja Ćma"), "3b"}}},
        {"commas, quoted fields with separators, doubled quotes and a line break",
         "k.csv",
         "Nazwisko,Uwagi\n\"Nowak, Jan\",\"powiedział \"\"dość\"\"\"\n\"Anna\",\"dwie\nlinie\"\n",
         {"Nazwisko", "Uwagi"},
         {{"Nowak, Jan", "powiedział \"dość\""}, {"Anna", "dwie\nlinie"}}},
        {"tabs, a quote inside a field is text",
         "k.csv",
         "Imię\tKlasa\nJan \"Janek\" Nowak\t1a\n",
         {"Imię", "Klasa"},
         {{"Jan \"Janek\" Nowak", "1a"}}},
        {"ragged rows: kept as written, long ones get a column",
         "k.csv",
         "Nazwisko;Klasa\nAnna\nJan;2a;wyróżnienie\n;;\n",
         {"Nazwisko", "Klasa", "Kolumna 3"},
         {{"Anna"}, {"Jan", "2a", "wyróżnienie"}}},
        {"the widest list taken",
         "k.csv",
         "A" + QByteArray(namelist::mostColumns - 1, ',') + "\nx\n",
         QStringList{"A"} + unnamedColumns(2, namelist::mostColumns),
         {{"x"}}},
        {"one column, no separator, no final line break", "k.csv", "Nazwisko\nAnna", {"Nazwisko"}, {{"Anna"}}},
        {"a tie between semicolons and commas goes to the semicolon",
         "k.csv",
         "Nazwisko;Uwagi, inne\nNowak;wzorowy, pilny\n",
         {"Nazwisko", "Uwagi, inne"},
         {{"Nowak", "wzorowy, pilny"}}},
        {"a tie between tabs and commas goes to the tab",
         "k.csv",
         "Nazwisko\tUwagi, inne\nNowak\twzorowy, pilny\n",
         {"Nazwisko", "Uwagi, inne"},
         {{"Nowak", "wzorowy, pilny"}}},
        {"a .CSV in capitals is a table",
         "KLASA.CSV",
         "Nazwisko;Klasa\nAnna;3b\n",
         {"Nazwisko", "Klasa"},
         {{"Anna", "3b"}}},
    };
    for (const ListCase& c : cases)
        expectReadAs(c);
}

TEST(NameList, RefusesWhatIsNoListWithAPolishError) {
    struct Case {
        const char* what;
        QByteArray bytes;
        QString error;
    };
    // The length is given because the bytes contain zeros: without it the array would end after
    // the eighth byte.
    QByteArray binary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16);
    // A header alone counts as no person. In the last case the quoted field contains a line break,
    // yet the row is still number 3: rows are counted, not lines of the file. Its 1000 semicolons
    // make 1001 fields, one too many.
    const Case cases[] = {
        {"a picture", binary,
         QStringLiteral("Plik „lista.csv” nie jest listą osób: zawiera dane binarne, a nie tekst.")},
        {"an empty file", QByteArray(), QStringLiteral("Plik „lista.csv” nie zawiera żadnej osoby.")},
        {"only column names", "Nazwisko;Klasa\r\n", QStringLiteral("Plik „lista.csv” nie zawiera żadnej osoby.")},
        {"a file far larger than any class", QByteArray(2 * 1024 * 1024 + 1, 'a'),
         QStringLiteral("Plik „lista.csv” jest zbyt duży jak na listę osób.")},
        {"a row of more columns than any class list has",
         "Nazwisko;Klasa\nAnna;3b\n\"a\nb\"" + QByteArray(1000, ';') + "\n",
         QStringLiteral("Wiersz 3 ma ponad 1000 kolumn: to nie jest lista osób.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readError("lista.csv", c.bytes), c.error);
    }
    ProgramFolder folder{QStringList{}};
    // A missing file is checked by the type of its exception, apart from the refusals above, which
    // are compared by text.
    EXPECT_THROW(namelist::read(folder.file("brak.csv")), IoError);
}

// One row with every separator the file can hold used to pad each later row to
// its width: rows times the widest row.
TEST(NameList, MemoryFollowsTheFileNotRowsTimesTheWidestRow) {
    // Where the peak cannot be measured, the test is skipped with the reason, since passing would
    // claim something it never checked.
    if (const char* why = noPeakReason())
        GTEST_SKIP() << "SKIPPED LOUDLY: " << why;
    ProgramFolder folder{QStringList{}};
    // The first row is 1000 columns wide and the 100,000 rows below hold one letter each. The file
    // has about 196 KB, while padding each row would take 100 million values.
    QByteArray bytes = "Nazwisko" + QByteArray(namelist::mostColumns - 1, ';') + "\n";
    for (int i = 0; i < 100000; ++i)
        bytes += "a\n";
    folder.write("lista.csv", bytes);

    // Done after the bytes are built and written, so that building them does not count as memory
    // used by reading.
    resetPeak();
    const long before = peakKb();
    const NameList list = namelist::read(folder.file("lista.csv")).list;
    const long grownKb = peakKb() - before;
    EXPECT_EQ(list.rows.size(), 100000u);
    EXPECT_EQ(list.value(99999, 0), "a");
    // The last declared column of a row with one value: it reads as empty although nothing is
    // stored for it.
    EXPECT_EQ(list.value(99999, 999), "");
    // The bytes, their text, the values and their ends: about ten times the file.
    EXPECT_LT(grownKb, 20 * bytes.size() / 1024) << "file " << bytes.size() / 1024 << " KB";
}

TEST(ListMerge, FillsPlaceholdersAndTheRecipientFromTheChosenColumn) {
    NameList list{{"Nazwisko", "Klasa", "Średnia"}, {{"Anna Nowak", "3b", "5,2"}, {"Jan Kowalski", "2a", "4,9"}}};
    DiplomaTexts texts{
        "Dyplom {Klasa}",
        "Dla",
        {"klasa {Klasa}", "średnia ocen {Średnia}", "{ Klasa }{Klasa}", "bez zmian", "{Nieznane} i {", ""}};
    // Row 1 is Jan's, and column 0 supplies the recipient in place of the typed "Dla". Spaces
    // inside braces are ignored, so "{ Klasa }{Klasa}" gives "2a2a". An unknown name and an
    // unclosed brace stay as typed.
    const auto filled = listmerge::fill(texts, list, 1, 0);
    EXPECT_EQ(
        filled.texts,
        (DiplomaTexts{
            "Dyplom 2a", "Jan Kowalski", {"klasa 2a", "średnia ocen 4,9", "2a2a", "bez zmian", "{Nieznane} i {", ""}}));
    EXPECT_FALSE(filled.cut);
    EXPECT_EQ(listmerge::unknownPlaceholders(texts, list), QStringList{"Nieznane"});
    texts.recipient = "{Imię} {Nazwisko}";  // the "Dla" line is checked like the others
    EXPECT_EQ(listmerge::unknownPlaceholders(texts, list), (QStringList{QStringLiteral("Imię"), "Nieznane"}));

    // A recipient line with placeholders wins over the column passed in: column 1 alone would have
    // given "3b".
    texts.recipient = "{Nazwisko}, {Klasa}";  // the editor's own "Dla" line names columns
    EXPECT_EQ(listmerge::fill(texts, list, 0, 1).texts.recipient, "Anna Nowak, 3b");
    EXPECT_EQ(list.rows[0][0], "Anna Nowak");  // the list is not changed
}

// A short row's missing value is empty: not the value that follows it in memory,
// which is the next row's first.
TEST(ListMerge, AShortRowsMissingColumnIsEmptyNotTheNextRowsValue) {
    const NameList list = namelist::parse(QStringLiteral("Nazwisko;Klasa\nJan\nAnna;2a\n"), namelist::Format::Table);
    const DiplomaTexts texts{"", "", {"klasa {Klasa}", "", "", "", "", ""}};
    EXPECT_EQ(list.value(0, 1), "");
    // Only the placeholder vanishes; the typed text keeps its trailing space. The next row does
    // have the value, which shows that the column itself is found.
    EXPECT_EQ(listmerge::fill(texts, list, 0, 0).texts.bodyLines[0], "klasa ");
    EXPECT_EQ(listmerge::fill(texts, list, 1, 0).texts.bodyLines[0], "klasa 2a");
}

TEST(ListMerge, ValuesLongerThanTheirFieldAreCutAndCounted) {
    // Ten letters more than the recipient line holds, so 50 remain.
    const QString longName = QString(60, u'Ż');
    NameList list{{"Nazwisko", "Opis"}, {{"Anna", "krótko"}, {longName, "x"}, {"Jan", QString(120, u'a')}}};
    // Longer than the 30 characters a header value is cut to, but it contains no placeholder, and
    // only filled lines are cut.
    const QString longHeader = QString(40, u'N');  // the editor's own line prints whole
    const DiplomaTexts texts{longHeader, "", {"{Opis}", "", "", "", "", ""}};

    const auto second = listmerge::fill(texts, list, 1, 0);
    EXPECT_TRUE(second.cut);
    EXPECT_EQ(second.texts.recipient, QString(50, u'Ż'));
    EXPECT_EQ(second.texts.header, longHeader);
    const auto third = listmerge::fill(texts, list, 2, 0);
    EXPECT_EQ(third.texts.bodyLines[0], QString(100, u'a'));
    // Counts rows, not cuts: the second is cut in its name and the third in its description, from
    // 120 to 100, while Anna's fits.
    EXPECT_EQ(listmerge::cutRows(texts, list, 0), 2);

    // The recipient now comes from column 1, the short "x", so the header is the one line that can
    // be cut: 60 letters become 30.
    const DiplomaTexts headed{"{Nazwisko}", "", {}};
    EXPECT_EQ(listmerge::fill(headed, list, 1, 1).texts.header, QString(30, u'Ż'));
}

TEST(ListMerge, EachLineIsCutAtItsOwnFieldAndAValueThatJustFitsIsNotCut) {
    struct Case {
        const char* what;
        DiplomaTexts texts;
        int recipientColumn;
        QString value;  // of the column "Opis"
        DiplomaTexts filled;
        bool cut;
    };
    // Each template exercises one line. An empty recipient takes the chosen column, which is why
    // the header and body cases, using column 0, expect "A" as recipient. The template named
    // "named" has its own placeholder and ignores the column.
    const DiplomaTexts fromColumn{"", "", {}};
    const DiplomaTexts named{"", "{Opis}", {}};
    const DiplomaTexts header{"{Opis}", "", {}};
    const DiplomaTexts body{"", "", {"{Opis}", "", "", "", "", ""}};
    // Ż takes two bytes in UTF-8, so 50 of them fitting shows that capacity is counted in
    // characters.
    const auto recipient = [](int length) { return DiplomaTexts{"", QString(length, u'Ż'), {}}; };
    const Case cases[] = {
        {"the column, at capacity", fromColumn, 1, QString(50, u'Ż'), recipient(50), false},
        {"the column, one past", fromColumn, 1, QString(51, u'Ż'), recipient(50), true},
        {"named in the line, at capacity", named, 0, QString(50, u'Ż'), recipient(50), false},
        {"named in the line, past it: its own field, not a body line's", named, 0, QString(80, u'Ż'), recipient(50),
         true},
        {"a header at capacity", header, 0, QString(30, u'a'), {QString(30, u'a'), "A", {}}, false},
        {"a body line at capacity",
         body,
         0,
         QString(100, u'a'),
         {"", "A", {QString(100, u'a'), "", "", "", "", ""}},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With a single row, cutRows must be 1 when fill reports a cut and 0 otherwise, so the two
        // functions are held to the same answer.
        const NameList list{{"Nazwisko", "Opis"}, {{"A", c.value}}};
        const auto filled = listmerge::fill(c.texts, list, 0, c.recipientColumn);
        EXPECT_EQ(filled.texts, c.filled);
        EXPECT_EQ(filled.cut, c.cut);
        EXPECT_EQ(listmerge::cutRows(c.texts, list, c.recipientColumn), c.cut ? 1 : 0);
    }
}
