/*
 * Runs the batch command on small program folders and checks its exit code, its messages on the
 * error stream, the files it leaves and the pages it prints. A BatchFolder starts out with a
 * template, a diploma and a list that print without error; a test replaces what it wants to try,
 * runs the command and reads the PDF or the recorded calls. Most tests call batchcommand::run in
 * this process, with a recorder in place of printers. Those that depend on start-up, signals or
 * the working folder start the real program. Failure tests compare the file list from before the
 * run with the one after it.
 */
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/model/dyplom/diplomarecord.h"
#include "laurex/model/wydruk/batchcommand.h"
#include "shared/model/text/cp1250.h"
#include "tests/laurex/model/classlist/workbookbytes.h"
#include "tests/support/designfiles.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/poppler.h"
#include "tests/support/programfolder.h"
#include "tests/support/tinywmf.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// The buffer gets its full length, filled with zeros, before store writes into it, so a byte that
// store leaves alone has a known value in the file.
QByteArray recordOf(const Diploma& diploma) {
    QByteArray record(diplomarecord::size, '\0');
    diplomarecord::store(record, diploma);
    return record;
}

// With the default recipient the "Dla" line takes its text from the Nazwisko column, so the class
// list of two columns works without --column. Tests about that line pass another recipient.
QByteArray diplomaFile(std::int32_t templateNumber, const QString& bodyLine,
                       const QString& recipient = QStringLiteral("{Nazwisko}")) {
    Diploma diploma = startDiploma();
    diploma.state.templateNumber = templateNumber;
    diploma.texts = DiplomaTexts{"Dyplom", recipient, {bodyLine, "", "", "", "", ""}};
    return recordOf(diploma);
}

// A program folder with one template, a diploma, and a class list.
struct BatchFolder {
    // The three files fit each other: the diploma asks for template 1 and names the columns
    // Nazwisko and Klasa, which the list has. The list is Windows-1250 with semicolons and CR LF.
    BatchFolder() {
        folder.write("Wzory/BDR_0001.wmf", tinyWmf());
        folder.write("Dyplomy/klasa.dyp", diplomaFile(1, "klasa {Klasa}"));
        folder.write("Dyplomy/lista.csv",
                     cp1250::encode(QStringLiteral(
                         "Nazwisko;Klasa\r\nZofia Żółkiewska;3b\r\nJan Kowalski;2a\r\nŁucja Ćma;1c\r\n")));
    }

    // Lists hidden files and subfolders with paths relative to the folder, so that temporary files
    // show up. Sorting makes two lists comparable, as the iterator promises no order. Folders are
    // not listed, so an empty one left behind would go unnoticed.
    QStringList files() const {
        QStringList out;
        for (QDirIterator it(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
            out << QDir(folder.path()).relativeFilePath(it.next());
        out.sort();
        return out;
    }

    ProgramFolder folder;
};

struct Outcome {
    // 0 when the diplomas came out, 1 or 2 when the run failed or was refused, and -1 when the
    // started program did not exit normally, for example after a crash.
    int code;
    QString err;
};

// Runs in this process, where --printer finds `printer` under any name; the names
// asked for go to `asked`.
Outcome runInProcess(const BatchFolder& f, const QStringList& arguments, RecordingDevice* printer = nullptr,
                     QStringList* asked = nullptr) {
    QString err;
    QTextStream stream(&err);
    // The name is noted before the refusal, so a test can see what was asked for either way.
    // Without a recorder the request fails with an AppError.
    const auto printers = [&](const QString& name) -> std::unique_ptr<PageDevice> {
        if (asked)
            asked->append(name);
        if (!printer)
            throw AppError(QStringLiteral("Ten test nie ma drukarek."));
        // The command owns and destroys the device it gets, so it gets a forwarding one; the
        // recorder itself stays with the test, which reads it after the run.
        return std::make_unique<ForwardingDevice>(*printer);
    };
    const int code = batchcommand::run(arguments, f.folder.path(), stream, printers);
    return {code, err};
}

// The real program, started as a script would start it: no display at all.
void startProgram(QProcess& process, const QString& workingFolder, const QStringList& arguments) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too: a test run often sets it to a platform without windows, which
    // would hide that the program needs a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(name);
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(workingFolder);
    process.start(LAUREX_PROGRAM, arguments);
}

Outcome runProgram(const BatchFolder& f, const QStringList& arguments, const QString& workingFolder = {}) {
    QProcess process;
    // Relative paths among the arguments count from the working folder, which is the program
    // folder unless a test names another.
    startProgram(process, workingFolder.isEmpty() ? f.folder.path() : workingFolder,
                 QStringList{"--batch"} + arguments);
    EXPECT_TRUE(process.waitForFinished(120000));
    // The exit code means something only after a normal exit, so a crash is turned into -1, which
    // no test expects.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

const QStringList classList{"--list", "Dyplomy/lista.csv"};

// The design's red top-left quarter fills the quarter of the page's template, in pixels.
void expectRedQuarter(const QImage& image, const QRectF& quarter, double pixels) {
    // Measures from the middle of the quarter, which is still red when the edges are a little off,
    // along the row and then along the column to the ends of the red.
    const QPoint middle = quarter.center().toPoint();
    const auto [left, right] = redRun(image, middle, true);
    const auto [top, bottom] = redRun(image, middle, false);
    EXPECT_NEAR(left, quarter.left(), pixels);
    EXPECT_NEAR(right, quarter.right(), pixels);
    EXPECT_NEAR(top, quarter.top(), pixels);
    EXPECT_NEAR(bottom, quarter.bottom(), pixels);
}

}  // namespace

TEST(BatchCommand, PrintsTheWholeClassToAPdfWithoutAnyWindowOrStartUp) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    BatchFolder f;
    const Outcome out = runProgram(f, QStringList{"Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "klasa.pdf"});
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    // Progress goes to the error stream and names the diploma being printed, with a count from 1.
    EXPECT_TRUE(out.err.contains(QStringLiteral("Dyplom 1 z 3: Zofia Żółkiewska"))) << out.err.toStdString();
    EXPECT_TRUE(out.err.contains(QStringLiteral("Dyplom 3 z 3: Łucja Ćma")));

    const QString pdf = f.folder.file("klasa.pdf");
    EXPECT_EQ(pdfPageCount(pdf), 3);
    EXPECT_TRUE(findWord(pdfWords(pdf, 2), "Kowalski"));
    EXPECT_TRUE(findWord(pdfWords(pdf, 2), "2a"));
    // Nothing of the editor's start-up: no configuration, no launch recorded.
    EXPECT_EQ(f.files(), (QStringList{"Dyplomy/klasa.dyp", "Dyplomy/lista.csv", "Wzory/BDR_0001.wmf", "klasa.pdf"}));
}

// Workbooks as teachers get them, each saved by a spreadsheet program; the table
// starts below a merged title.
TEST(BatchCommand, PrintsTheClassFromEachKindOfWorkbookWithValuesAsTheSheetShowsThem) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    // Each kind prints the same diplomas, word for word, as the first.
    std::vector<QStringList> firstKind;
    // The three workbooks hold the same class, so one table of expected words serves them all.
    // Each kind gets a fresh folder.
    for (const QString name : {"klasa.xlsx", "klasa.ods", "klasa.xls"}) {
        SCOPED_TRACE(name.toStdString());
        BatchFolder f;
        QFile::copy(QStringLiteral(LAUREX_WORKBOOKS "/") + name, f.folder.file("Dyplomy/" + name));
        // The body line asks for a number, an average, a date, a calculated value and a remark by
        // column name. The "Dla" line names a column with blanks and Polish letters in its name.
        f.folder.write("Dyplomy/klasa.dyp",
                       diplomaFile(1, QStringLiteral("nr {Lp}: {Średnia} {Urodzony} {Test} {Uwagi}"),
                                   QStringLiteral("{Imię i nazwisko}")));
        const QStringList list{"--list", "Dyplomy/" + name};
        const Outcome out =
            runInProcess(f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + list + QStringList{"--pdf", "klasa.pdf"});
        ASSERT_EQ(out.code, 0) << out.err.toStdString();
        const QString pdf = f.folder.file("klasa.pdf");
        ASSERT_EQ(pdfPageCount(pdf), 3);
        EXPECT_TRUE(findWord(pdfWords(pdf, 1), QStringLiteral("Żółkiewska")));
        // One row for each diploma, in the form the sheet shows: decimal commas, two decimals kept
        // as in 3,50, dates with the day first, and error values as text. "1:" is the number with
        // the colon that follows it in the body line, since the PDF is split into words at blanks.
        const char* shown[][5] = {{"1:", "4,75", "12.03.2012", "4,13", "3a"},
                                  {"2:", "3,50", "01.12.2011", "3,50", "#DZIEL/0!"},
                                  {"3:", "5,00", "30.01.2012", "2,00", "#N/D!"}};
        std::vector<QStringList> pages;
        for (int page = 1; page <= 3; ++page) {
            const std::vector<PdfWord> words = pdfWords(pdf, page);
            for (const char* word : shown[page - 1])
                EXPECT_TRUE(findWord(words, word)) << page << ' ' << word;
            pages.emplace_back();
            for (const PdfWord& word : words)
                pages.back() << word.text;
        }
        // The first workbook sets the pattern and is then compared with itself; the other two must
        // give the same words in the same order.
        if (firstKind.empty())
            firstKind = pages;
        EXPECT_EQ(pages, firstKind);
        EXPECT_TRUE(findWord(pdfWords(pdf, 3), QStringLiteral("Ćma")));

        // A second diploma prints from another sheet of the same workbook, chosen with --sheet,
        // whose list has two rows.
        f.folder.write("Dyplomy/koło.dyp", diplomaFile(1, QStringLiteral("koło {Koło}"), "{Uczestnik}"));
        const Outcome sheet =
            runInProcess(f, QStringList{"--batch", QStringLiteral("Dyplomy/koło.dyp")} + list +
                                QStringList{"--sheet", QStringLiteral("Zajęcia dodatkowe"), "--pdf", "koło.pdf"});
        ASSERT_EQ(sheet.code, 0) << sheet.err.toStdString();
        EXPECT_EQ(pdfPageCount(f.folder.file(QStringLiteral("koło.pdf"))), 2);
        EXPECT_TRUE(findWord(pdfWords(f.folder.file(QStringLiteral("koło.pdf")), 2), QStringLiteral("Wiśniewski")));

        // Taken after the two good runs, so their PDFs are part of it and the refused run must add
        // nothing.
        const QStringList before = f.files();
        const Outcome unknown = runInProcess(f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + list +
                                                    QStringList{"--sheet", "Klasa 3c", "--pdf", "3c.pdf"});
        EXPECT_EQ(unknown.code, 2);
        // The message lists the sheets there are, so the user can correct the name without opening
        // the workbook.
        EXPECT_TRUE(unknown.err.contains(QStringLiteral("W skoroszycie „%1” nie ma arkusza „Klasa 3c”. Arkusze: Klasa "
                                                        "3a, Zajęcia dodatkowe.")
                                             .arg(name)))
            << unknown.err.toStdString();
        EXPECT_EQ(f.files(), before);
    }
}

TEST(BatchCommand, FromAScriptsOwnFolderWithTheProgramFolderNamed) {
    BatchFolder f;
    // The script's folder holds only the list. The diploma is given by its full path and the
    // template comes from --program-folder, while 3b.csv and 3b.pdf are found and written beside
    // the script.
    QTemporaryDir script;
    QFile::copy(f.folder.file("Dyplomy/lista.csv"), script.filePath("3b.csv"));
    const Outcome out = runProgram(f,
                                   {f.folder.file("Dyplomy/klasa.dyp"), "--list", "3b.csv", "--pdf", "3b.pdf",
                                    "--program-folder", f.folder.path()},
                                   script.path());
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(script.filePath("3b.pdf")));

    EXPECT_EQ(runProgram(f,
                         QStringList{"klasa.dyp", "--program-folder", script.filePath("brak")} + classList +
                             QStringList{"--pdf", "x.pdf"},
                         script.path())
                  .code,
              1);
    // Help is asked for without --batch, must reach standard output, and must end by itself with
    // no display to open a window on.
    QProcess help;
    startProgram(help, script.path(), {"--help"});
    ASSERT_TRUE(help.waitForFinished(60000));
    EXPECT_TRUE(help.readAllStandardOutput().contains("--batch DYPLOM.dyp --list LISTA"));
}

TEST(BatchCommand, TheDlaLineOfAListOfSeveralColumnsNeedsItsColumnNamed) {
    struct Case {
        const char* what;
        QString recipient;  // the diploma's "Dla" line
        QStringList column;
        int code;
        QStringList pdfs;
    };
    // The list has the columns Nazwisko and Klasa. With an empty "Dla" line the program cannot
    // tell which one to use, so it refuses. Either --column or fields in the line settle it, and
    // the filled line names each file: "{Klasa} {Nazwisko}" gives "1c Łucja Ćma.pdf". The expected
    // files are in the order of their names, not of the list.
    const Case cases[] = {
        {"no column named", "", {}, 2, {}},
        {"a column named", "", {"--column", "Klasa"}, 0, {"1c.pdf", "2a.pdf", "3b.pdf"}},
        {"a \"Dla\" line naming columns",
         "{Klasa} {Nazwisko}",
         {},
         0,
         {QStringLiteral("1c Łucja Ćma.pdf"), "2a Jan Kowalski.pdf", QStringLiteral("3b Zofia Żółkiewska.pdf")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchFolder f;
        f.folder.write("Dyplomy/klasa.dyp", diplomaFile(1, "", c.recipient));
        // Made beforehand, so that the refused run too is checked against a folder that exists and
        // has to stay empty.
        QDir(f.folder.path()).mkdir("wynik");
        const Outcome out = runInProcess(f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + c.column +
                                                QStringList{"--pdf-folder", "wynik"});
        EXPECT_EQ(out.code, c.code) << out.err.toStdString();
        EXPECT_EQ(QDir(f.folder.file("wynik")).entryList(QDir::Files, QDir::Name), c.pdfs);
        if (c.code == 2) {
            EXPECT_TRUE(out.err.contains(QStringLiteral(
                "Lista ma kilka kolumn (Nazwisko, Klasa): wskaż kolumnę linii „Dla” opcją --column albo wpisz w "
                "linii „Dla” dyplomu nazwy kolumn, np. {Imię} {Nazwisko}.")))
                << out.err.toStdString();
        }
    }

    BatchFolder f;  // one name a line: its one column, as before
    // With a single column there is nothing to choose, so an empty "Dla" line is filled from it
    // without --column.
    f.folder.write("Dyplomy/klasa.dyp", diplomaFile(1, "", ""));
    f.folder.write("Dyplomy/lista.txt", "Anna Nowak\nJan Kowalski\n");
    QDir(f.folder.path()).mkdir("wynik");
    const Outcome out = runInProcess(
        f, QStringList{"--batch", "Dyplomy/klasa.dyp", "--list", "Dyplomy/lista.txt", "--pdf-folder", "wynik"});
    EXPECT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_EQ(QDir(f.folder.file("wynik")).entryList(QDir::Files, QDir::Name),
              (QStringList{"Anna Nowak.pdf", "Jan Kowalski.pdf"}));
}

TEST(BatchCommand, EveryFailureExitsNonZeroInPolishWithNothingWritten) {
    struct Case {
        const char* what;
        QStringList arguments;
        int code;
        QString error;
        // Spoils one file of the folder before the run. Cases that fail on their arguments alone
        // leave it empty.
        std::function<void(BatchFolder&)> prepare = {};
    };
    const QStringList diploma{"--batch", "Dyplomy/klasa.dyp"};
    const QStringList pdf{"--pdf", "wynik.pdf"};
    // Each case departs from a working command in one respect and gives a piece of the message
    // that belongs to it, so a run that fails for another reason does not pass.
    const Case cases[] = {
        {"no list", diploma + pdf, 2, "Potrzebny jest plik dyplomu"},
        {"no output", diploma + classList, 2, "Wybierz jedno wyjście"},
        {"two outputs", diploma + classList + pdf + QStringList{"--pdf-folder", "Dyplomy"}, 2, "Wybierz jedno wyjście"},
        {"an unknown argument", diploma + classList + pdf + QStringList{"--szybko"}, 2, "Nieznany argument „--szybko”"},
        {"a missing value", diploma + classList + QStringList{"--pdf"}, 2, "Po „--pdf” brakuje wartości"},
        {"an unreadable diploma", QStringList{"--batch", "brak.dyp"} + classList + pdf, 1, "Błąd wejścia/wyjścia 2"},
        {"a short diploma", diploma + classList + pdf, 1, "Błąd wejścia/wyjścia 100",
         [](BatchFolder& f) { f.folder.write("Dyplomy/klasa.dyp", QByteArray(1063, '\0')); }},
        {"a binary list", diploma + classList + pdf, 1, "zawiera dane binarne",
         [](BatchFolder& f) {
             // The literal is split after \x7F because E and F are hexadecimal digits and would be
             // read as part of the escape. The length is given because the bytes include zeros, at
             // which a plain string would end: 1 + 3 + 3 = 7.
             f.folder.write("Dyplomy/lista.csv", QByteArray("\x7F"
                                                            "ELF\0\0\0",
                                                            7));
         }},
        {"an unknown column", diploma + classList + pdf + QStringList{"--column", "Imię"}, 1,
         "Na liście nie ma kolumny „Imię”"},
        {"a field the list lacks", diploma + classList + pdf, 1, "pola, których nie ma na liście: {Szkoła}",
         [](BatchFolder& f) { f.folder.write("Dyplomy/klasa.dyp", diplomaFile(1, "{Szkoła}")); }},
        {"a field the list lacks in the \"Dla\" line", diploma + classList + pdf, 1,
         "pola, których nie ma na liście: {Imię}",
         [](BatchFolder& f) { f.folder.write("Dyplomy/klasa.dyp", diplomaFile(1, "", "{Imię} {Nazwisko}")); }},
        {"a missing template", diploma + classList + pdf, 1, "nie ma wzoru nr 7",
         [](BatchFolder& f) { f.folder.write("Dyplomy/klasa.dyp", diplomaFile(7, "")); }},
        {"a missing output folder", diploma + classList + QStringList{"--pdf", "brak/wynik.pdf"}, 1,
         "Błąd wejścia/wyjścia 3"},
        {"a sheet of a list that is no workbook", diploma + classList + pdf + QStringList{"--sheet", "Arkusz1"}, 2,
         QStringLiteral("Plik „lista.csv” nie jest skoroszytem, więc nie ma arkusza „Arkusz1”.")},
        {"a damaged workbook", diploma + QStringList{"--list", "Dyplomy/lista.xlsx"} + pdf, 1,
         QStringLiteral("Skoroszyt „lista.xlsx” nie został wczytany: plik jest uszkodzony"),
         [](BatchFolder& f) { f.folder.write("Dyplomy/lista.xlsx", QByteArray("PK\x03\x04\x14\0\0\0", 8)); }},
        {"a workbook repeating an empty cell past any number",
         diploma + QStringList{"--list", "Dyplomy/lista.ods"} + pdf, 1,
         QStringLiteral("Skoroszyt „lista.ods” nie został wczytany: arkusz powtarza komórki"),
         [](BatchFolder& f) {
             // The first cell repeats 9223372036854775807 times, the largest signed 64-bit number,
             // and two more empty cells follow. Adding up the columns would overflow before Anna
             // is reached, so the reader has to refuse the sheet with a message.
             f.folder.write("Dyplomy/lista.ods", ods(odsHeader +
                                                     "<table:table-row><table:table-cell table:number-columns-repeated="
                                                     "\"9223372036854775807\"/>"
                                                     "<table:table-cell table:number-columns-repeated=\"2\"/>" +
                                                     odsCell("Anna") + "</table:table-row>"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BatchFolder f;
        // An empty std::function throws when called, hence the test.
        if (c.prepare)
            c.prepare(f);
        // Taken after prepare, so the spoiled file counts as present and only what the run adds or
        // removes makes a difference.
        const QStringList before = f.files();
        const Outcome out = runInProcess(f, c.arguments);
        EXPECT_EQ(out.code, c.code);
        EXPECT_TRUE(out.err.contains(c.error)) << out.err.toStdString();
        EXPECT_EQ(f.files(), before);
    }

    BatchFolder f;  // the same from the real program, which alone looks for printers
    const QStringList before = f.files();
    // The program puts its name before the message, which the runs in this process do not check.
    const Outcome out = runProgram(f, QStringList{"brak.dyp"} + classList + pdf);
    EXPECT_EQ(out.code, 1);
    EXPECT_TRUE(out.err.contains(QStringLiteral("laurex: Błąd wejścia/wyjścia 2"))) << out.err.toStdString();
    const Outcome noPrinter =
        runProgram(f, QStringList{"Dyplomy/klasa.dyp"} + classList + QStringList{"--printer", "Nie ma takiej"});
    EXPECT_EQ(noPrinter.code, 1);
    EXPECT_TRUE(noPrinter.err.contains(QStringLiteral("laurex: Nie ma drukarki „Nie ma takiej”.")))
        << noPrinter.err.toStdString();
    EXPECT_EQ(f.files(), before);
}

TEST(BatchCommand, ThePrinterGetsTheWholeClassAsOneJob) {
    BatchFolder f;
    RecordingDevice printer(600, 600, 4960, 7016);
    QStringList asked;
    const QStringList before = f.files();
    const Outcome out =
        runInProcess(f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--printer", "Sala 12"},
                     &printer, &asked);
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    // The whole list is compared, so the printer must be looked up once and under exactly the name
    // given.
    EXPECT_EQ(asked, QStringList{"Sala 12"});
    const std::vector<RecordingDevice::Call::Kind> kinds = printer.kinds();
    EXPECT_EQ(kinds.front(), RecordingDevice::Call::Begin);
    // Three diplomas in one job have two page breaks between Begin and End.
    EXPECT_EQ(std::count(kinds.begin(), kinds.end(), RecordingDevice::Call::NewPage), 2);
    EXPECT_EQ(kinds.back(), RecordingDevice::Call::End);
    QStringList printed;
    for (const RecordingDevice::Call& call : printer.texts())
        printed << call.text;
    EXPECT_TRUE(printed.contains(QStringLiteral("Łucja Ćma")));
    EXPECT_TRUE(printed.contains("klasa 2a"));
    EXPECT_TRUE(out.err.contains(QStringLiteral("Dyplom 2 z 3: Jan Kowalski")));
    // Printing on paper leaves no file behind, not even a temporary one.
    EXPECT_EQ(f.files(), before);
}

// A row whose text is longer than its field is counted once, after the run.
TEST(BatchCommand, RowsWithCutTextAreCountedOnce) {
    BatchFolder f;
    // The name has 60 letters and 50 of them are kept, as the first progress line below shows. The
    // second row fits, so the count is 1.
    f.folder.write("Dyplomy/lista.csv", "Nazwisko;Klasa\r\n" + QByteArray(60, 'x') + ";3b\r\nJan Kowalski;2a\r\n");
    const Outcome out =
        runInProcess(f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "klasa.pdf"});
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    // The whole output is compared, so the remark on cut text comes after the last diploma and
    // appears one time, and no other line may slip in.
    EXPECT_EQ(out.err.split('\n', Qt::SkipEmptyParts),
              (QStringList{"Dyplom 1 z 2: " + QString(50, 'x'), "Dyplom 2 z 2: Jan Kowalski",
                           QStringLiteral("Uwaga: wierszy z tekstem przyciętym do długości pola: 1."),
                           QStringLiteral("Gotowe: dyplomów 2.")}));
}

// Template 2 as each kind of design; red in its top-left quarter, which must land
// on every page within 2 pixels at 150 dpi.
TEST(BatchCommand, EveryDesignKindPrintsOnEveryPageAndVectorDesignsStayVectors) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    constexpr int dpi = 150;
    const QSize fitted = diplomaprint::templateSize(4960, 7016);  // A4 at 600 dpi, the whole page
    // Turns dots at 600 dpi into pixels at 150 dpi and halves them: a width of 4960 dots is 1240
    // pixels, and its quarter is 620 wide.
    const QRectF quarter(0, 0, fitted.width() * dpi / 600.0 / 2, fitted.height() * dpi / 600.0 / 2);
    for (const QString kind : {"pdf", "svg", "png", "jpg"}) {
        SCOPED_TRACE(kind.toStdString());
        BatchFolder f;
        // The extension is written in capitals, so the search for a template must not depend on
        // its case.
        f.folder.write("Wzory/BDR_0002." + kind.toUpper(), designfiles::ofKind(kind));
        Diploma diploma = startDiploma();  // every text in the bottom-right quarter, off the red
        diploma.state.templateNumber = 2;
        diploma.texts.recipient = "{Nazwisko}";
        diploma.texts.bodyLines[0] = "klasa {Klasa}";
        // The blocks stand on a grid of 200 by 280, so 120 and 170 lie past the middle, 100 and
        // 140, in both directions.
        for (BlockStyle* block : {&diploma.state.header, &diploma.state.body, &diploma.state.recipient}) {
            block->left = 120;
            block->top = 170;
        }
        f.folder.write("Dyplomy/klasa.dyp", recordOf(diploma));
        const Outcome out = runInProcess(
            f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "klasa.pdf"});
        ASSERT_EQ(out.code, 0) << out.err.toStdString();
        const QString pdf = f.folder.file("klasa.pdf");
        ASSERT_EQ(pdfPageCount(pdf), 3);
        // A vector design must not be turned into an image on the way to the PDF. A picture design
        // shows up as one image on each of the three pages.
        if (kind == "pdf" || kind == "svg")
            EXPECT_EQ(pdfImageCount(pdf), 0);
        else
            EXPECT_EQ(pdfImageCount(pdf), 3);
        for (int page = 1; page <= 3; page += 2)
            expectRedQuarter(pdfPageImage(pdf, page, dpi), quarter, 2.0);
    }
}

TEST(BatchCommand, TransparentTextLetsTheDesignShowAroundTheGlyphs) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    constexpr int dpi = 150;
    // The two runs differ in the switch alone, so it is what decides whether red shows behind the
    // word.
    for (const bool transparent : {false, true}) {
        SCOPED_TRACE(transparent ? "--transparent-text" : "white boxes");
        BatchFolder f;
        f.folder.write("Wzory/BDR_0002.svg", designfiles::svg());
        Diploma diploma = startDiploma();
        diploma.state.templateNumber = 2;
        // At 20 of 200 across and 30 of 280 down the word starts well inside the red quarter.
        diploma.state.header = {{"Arial", 40, 0, 0}, 20, 30};  // over the red quarter
        diploma.texts.header = "Dyplom";
        diploma.texts.recipient = "{Nazwisko}";
        f.folder.write("Dyplomy/klasa.dyp", recordOf(diploma));
        QStringList arguments = QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "k.pdf"};
        if (transparent)
            arguments << "--transparent-text";
        const Outcome out = runInProcess(f, arguments);
        ASSERT_EQ(out.code, 0) << out.err.toStdString();
        const std::optional<PdfWord> word = findWord(pdfWords(f.folder.file("k.pdf"), 1), "Dyplom");
        ASSERT_TRUE(word);
        const QImage image = pdfPageImage(f.folder.file("k.pdf"), 1, dpi);
        // Counts red inside the box of the word. The white box behind ordinary text covers the
        // design completely, giving 0; with transparent text the red shows between and inside the
        // letters.
        const int red = redPixelsIn(image, dpi, word->box);
        if (transparent)
            EXPECT_GT(red, 100);
        else
            EXPECT_EQ(red, 0);
    }
}

TEST(BatchCommand, AnInterruptedRunRemovesItsUnfinishedPdf) {
    BatchFolder f;
    // A list of 100000 people keeps the program busy long enough to be still printing when the
    // signal arrives.
    QByteArray list("Nazwisko;Klasa\n");
    for (int i = 0; i < 100000; ++i)
        list += "Osoba " + QByteArray::number(i) + ";1a\n";
    f.folder.write("Dyplomy/lista.csv", list);
    const QStringList before = f.files();
    QProcess process;
    // waitForReadyRead watches the current read channel, which is standard output unless set. The
    // progress goes to standard error, so without this line the loop below would not wake up for
    // it.
    process.setReadChannel(QProcess::StandardError);
    startProgram(process, f.folder.path(),
                 QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "klasa.pdf"});
    QByteArray err;
    // Waiting for the third diploma makes sure that the PDF has been started. The loop also ends
    // when nothing arrives for a minute or the program has stopped.
    while (!err.contains("Dyplom 3 z") && process.waitForReadyRead(60000))
        err += process.readAllStandardError();
    // Tells a run that was really interrupted from one that had already finished or failed by
    // itself.
    ASSERT_EQ(process.state(), QProcess::Running) << err.toStdString();
    // Sends SIGTERM, which the program has to catch: it must remove its file, say so and exit with
    // 1.
    process.terminate();
    ASSERT_TRUE(process.waitForFinished(60000));
    err += process.readAllStandardError();
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_TRUE(err.contains("Przerwano")) << err.toStdString();
    // Neither the PDF nor a temporary file may remain.
    EXPECT_EQ(f.files(), before);
}

TEST(BatchCommand, PdfFolderThatDoesNotExistYetIsMade) {
    BatchFolder f;
    // Both 3c and nowy are missing and have to be made. This holds for --pdf-folder; a single
    // --pdf in a missing folder is an error.
    const Outcome out = runInProcess(
        f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf-folder", "Dyplomy/3c/nowy"});
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_TRUE(f.files().contains("Dyplomy/3c/nowy/Jan Kowalski.pdf")) << f.files().join(", ").toStdString();
}

TEST(BatchCommand, StaleTemporaryPdfsOfKilledRunsGoButNotThoseOfRunningOnes) {
    BatchFolder f;
    // Two leftovers with the same kind of name and the same age, so that the lock taken below is
    // the one thing that tells them apart.
    for (const char* name : {"Dyplomy/.dyplom-Ab12Cd.pdf", "Dyplomy/.dyplom-Xy34Zw.pdf"}) {
        f.folder.write(name, "left by an earlier run");
        QFile file(f.folder.file(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // Dated an hour back, so the files do not pass for ones just begun. Setting the time needs
        // the file open, and ReadWrite keeps its content.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    // A run still writing holds its file.
    const int held = ::open(QFile::encodeName(f.folder.file("Dyplomy/.dyplom-Xy34Zw.pdf")).constData(), O_RDONLY);
    // A flock lock belongs to the opened file and not to the process. The run below opens the file
    // anew, so it meets the lock as another program would, although it runs in this process. The
    // lock must be held until the run is over.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const Outcome out = runInProcess(
        f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "Dyplomy/3b.pdf"});
    ::close(held);
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_FALSE(f.files().contains("Dyplomy/.dyplom-Ab12Cd.pdf"));
    EXPECT_TRUE(f.files().contains("Dyplomy/.dyplom-Xy34Zw.pdf"));
}

namespace {

// Template 2 lying as given, with the three blocks where the red quarter of a
// landscape design stays clear of them.
void landscapeClass(BatchFolder& f, const QString& templateFile, const QByteArray& design) {
    // On the landscape grid of 280 by 200 the red quarter ends at 140 across and 100 down. The
    // header starts at 140 across, the body at 120 down and the recipient at 150 down, so each
    // lies beside or below it.
    f.folder.write(templateFile, design);
    Diploma diploma = startDiploma();
    diploma.state.templateNumber = 2;
    diploma.texts.header = "Dyplom";
    diploma.texts.recipient = "{Nazwisko}";
    diploma.texts.bodyLines[0] = "klasa {Klasa}";
    diploma.state.header.left = 140;
    diploma.state.header.top = 20;
    diploma.state.body.left = 150;
    diploma.state.body.top = 120;
    diploma.state.recipient.left = 110;
    diploma.state.recipient.top = 150;
    f.folder.write("Dyplomy/klasa.dyp", recordOf(diploma));
}

}  // namespace

// The design decides the page: a class on a landscape design gets A4 landscape
// pages, the design filling each, every block where its place on the turned grid
// says (left of 280, top of 200). A "wzor N.jpg" stays on a portrait page.
TEST(BatchCommand, ALandscapeDesignGivesTheWholeClassLandscapePages) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    constexpr int dpi = 50;
    // The designs share one shape, 297 by 210, the pictures with two pixels for each unit. The
    // last differs from the PNG in its kind and file name and has to come out on a portrait page.
    const struct {
        QString file;
        QByteArray bytes;
        bool landscape;
    } cases[] = {
        {"Wzory/BDR_0002.pdf", designfiles::pdf({297, 210}), true},
        {"Wzory/BDR_0002.svg", designfiles::svg({297, 210}), true},
        {"Wzory/BDR_0002.png", designfiles::raster("png", {594, 420}), true},
        {"Wzory/wzor 2.jpg", designfiles::raster("jpg", {594, 420}), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        BatchFolder f;
        landscapeClass(f, c.file, c.bytes);
        const Outcome out = runInProcess(
            f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "klasa.pdf"});
        ASSERT_EQ(out.code, 0) << out.err.toStdString();
        const QString pdf = f.folder.file("klasa.pdf");
        ASSERT_EQ(pdfPageCount(pdf), 3);
        const QSizeF page = pdfPageSize(pdf);
        EXPECT_EQ(page.toSize(), c.landscape ? QSize(842, 595) : QSize(595, 842));

        // The grid's millimetres: the page at 600 dpi, 24 dots a millimetre.
        const QSizeF mm = c.landscape ? QSizeF(292, 207) : QSizeF(207, 292);
        const QSizeF grid = c.landscape ? QSizeF(280, 200) : QSizeF(200, 280);
        // Turns a place on the grid into points on the page, rounding to whole millimetres first.
        // With 24 dots a millimetre at 600 dpi an inch has 25 of them, hence 72 / 25. The header
        // on a landscape page: 292 * 140 / 280 = 146 mm, or 420.48 points from the left; 207 * 20
        // / 200 = 20.7, rounded to 21 mm, or 60.48 points from the top.
        const auto points = [&](int left, int top) {
            return QPointF(std::lround(mm.width() * left / grid.width()),
                           std::lround(mm.height() * top / grid.height())) *
                   72.0 / 25.0;
        };
        const QStringList recipients{QStringLiteral("Zofia"), "Jan", QStringLiteral("Łucja")};
        for (int n = 1; n <= 3; ++n) {
            const std::vector<PdfWord> words = pdfWords(pdf, n);
            // No word may run over the edge of the page, which would happen if the text were laid
            // out for the page lying the other way.
            for (const PdfWord& word : words)
                EXPECT_TRUE(QRectF(QPointF(), page).contains(word.box)) << word.text.toStdString() << " on page " << n;
            for (const auto& [text, at] : {std::pair(QStringLiteral("Dyplom"), points(140, 20)),
                                           std::pair(QStringLiteral("klasa"), points(150, 120)),
                                           std::pair(recipients[n - 1], points(110, 150))}) {
                const std::optional<PdfWord> word = findWord(words, text);
                ASSERT_TRUE(word) << text.toStdString() << " on page " << n;
                // One millimetre of the grid is 2.88 points, so a tolerance of 0.3 still catches a
                // place rounded to the wrong millimetre.
                EXPECT_NEAR(word->box.left(), at.x(), 0.3) << text.toStdString();
                EXPECT_NEAR(word->box.top(), at.y(), 0.3) << text.toStdString();
            }
        }
        if (!c.landscape)
            continue;
        // Red in the design's top-left quarter: the design fills the landscape page.
        const QSize fitted = diplomaprint::templateSize(7016, 4960, QPageLayout::Landscape);
        // From dots at 600 dpi to pixels at 50 dpi, then halved. At this coarse scale a pixel is
        // half a millimetre, so one pixel of tolerance is enough.
        const QRectF quarter(0, 0, fitted.width() * dpi / 600.0 / 2, fitted.height() * dpi / 600.0 / 2);
        for (int n = 1; n <= 3; n += 2)
            expectRedQuarter(pdfPageImage(pdf, n, dpi), quarter, 1.0);
    }
}

TEST(BatchCommand, ALandscapeDesignTurnsEveryPdfOfAFolderAndThePrintersPage) {
    BatchFolder f;
    landscapeClass(f, "Wzory/BDR_0002.svg", designfiles::svg({297, 210}));
    // The recorder starts out as a portrait page; the command has to turn it because of the
    // design.
    RecordingDevice printer(600, 600, 4960, 7016);
    const Outcome printed = runInProcess(
        f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--printer", "Sala 12"}, &printer);
    ASSERT_EQ(printed.code, 0) << printed.err.toStdString();
    EXPECT_TRUE(printer.turned);
    int pictures = 0;
    for (const RecordingDevice::Call& call : printer.calls)
        if (call.kind == RecordingDevice::Call::Picture) {
            // Wider than high, from the corner of the turned page, where a portrait page would
            // have given a picture higher than wide.
            EXPECT_EQ(call.target, QRect(0, 0, 7014, 4960));
            ++pictures;
        }
    // The check in the loop passes when no picture was drawn, so the count is needed too: one for
    // each diploma.
    EXPECT_EQ(pictures, 3);

    // Skips only here, so that the printer's part above is checked without poppler as well.
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed: the PDF folder is not checked";
    const Outcome out =
        runInProcess(f, QStringList{"--batch", "Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf-folder", "3b"});
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    const QStringList pdfs = QDir(f.folder.file("3b")).entryList(QDir::Files);
    // An empty folder would pass the loop below without a single check.
    ASSERT_EQ(pdfs.size(), 3);
    for (const QString& name : pdfs)
        EXPECT_EQ(pdfPageSize(QDir(f.folder.file("3b")).filePath(name)).toSize(), QSize(842, 595))
            << name.toStdString();
}

// The real program with designs that would take it gigabytes or minutes: each is
// refused before the first page, with nothing written; a 600 dpi scan prints.
TEST(BatchCommand, DesignsTooCostlyToDrawAreRefusedAndA600DpiScanPrints) {
    // The designs stand in for template 2, one for each run. An image of 60000 by 60000 pixels
    // would need 14.4 GB at four bytes a pixel. Two of the expected messages stop at the open
    // bracket, so the detail after it is left open.
    const struct {
        const char* name;
        QByteArray bytes;
        QString error;
    } costly[] = {
        {"BDR_0002.pdf", designfiles::pdfOfFannedForms(8, 10),
         "Wzór jest zbyt złożony, by go narysować (BDR_0002.pdf: "},
        {"BDR_0002.pdf", designfiles::pdfOfImage(60'000, 60'000),
         "Nie można wczytać obrazu BDR_0002.pdf: obraz ma za duże wymiary."},
        {"BDR_0002.svg", designfiles::svgOfEntityUses(4000, 100'000),
         "Wzór jest zbyt złożony, by go narysować (BDR_0002.svg: "},
    };
    const QStringList arguments = QStringList{"Dyplomy/klasa.dyp"} + classList + QStringList{"--pdf", "klasa.pdf"};
    for (const auto& c : costly) {
        SCOPED_TRACE(c.name);
        BatchFolder f;
        f.folder.write(QStringLiteral("Wzory/") + c.name, c.bytes);
        f.folder.write("Dyplomy/klasa.dyp", diplomaFile(2, "klasa {Klasa}"));
        const QStringList before = f.files();
        // Runs as a process of its own, so a design that is drawn after all meets the time limit
        // of runProgram and does not take the tests down with it.
        const Outcome out = runProgram(f, arguments);
        EXPECT_EQ(out.code, 1);
        EXPECT_TRUE(out.err.contains(c.error)) << out.err.toStdString();
        EXPECT_EQ(f.files(), before);
    }
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed: the scan's printout is not read";
    BatchFolder f;
    // A full A4 page at 600 dpi: 210 / 25.4 * 600 = 4961 and 297 / 25.4 * 600 = 7016. Its nearly
    // 35 million pixels must stay within the limits that stop the designs above.
    f.folder.write("Wzory/BDR_0002.png", designfiles::raster("png", {4961, 7016}));
    f.folder.write("Dyplomy/klasa.dyp", diplomaFile(2, "klasa {Klasa}"));
    const Outcome out = runProgram(f, arguments);
    ASSERT_EQ(out.code, 0) << out.err.toStdString();
    EXPECT_EQ(pdfPageCount(f.folder.file("klasa.pdf")), 3);
}
