/*
 * Runs a small class of diplomas through the batch functions and looks at what reaches the paper.
 * Printer tests draw into a RecordingDevice, whose calls are split into pages and written out as
 * text, so that two runs compare as lists of strings. PDF tests write into a ProgramFolder and
 * read the pages back with the poppler tools, or look at which files are left. Each test builds
 * its own batch, so their order does not matter.
 */
#include "laurex/model/classlist/namelist.h"
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/model/wydruk/diplomabatch.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/picture.h"
#include "tests/support/classbatch.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/poppler.h"
#include "tests/support/programfolder.h"
#include "tests/support/recordingdevice.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using Kind = RecordingDevice::Call::Kind;

// Paints nothing, as the tests look at the recorded picture call and its target. Tests declare it
// before the batch that gets its address, so it outlives the batch.
struct BlankPicture final : Picture {
    void draw(QPainter&, const QRectF&) const override {}
};

// Puts place, text, font and target into one line, so a difference in any of them makes two pages
// unequal and shows in the failure message. Each arg call fills the lowest number still open, so
// the calls must keep the order of the numbers.
QString describe(const RecordingDevice::Call& call) {
    const CanvasFont& f = call.font;
    return QStringLiteral("%1 at %2,%3 \"%4\" %5 %6 %7 %8 into %9,%10 %11x%12")
        .arg(call.kind)
        .arg(call.at.x())
        .arg(call.at.y())
        .arg(call.text, f.name)
        .arg(f.height)
        .arg(f.style)
        .arg(f.color)
        .arg(call.target.x())
        .arg(call.target.y())
        .arg(call.target.width())
        .arg(call.target.height());
}

// The draw calls of each page, without the document's begin, page breaks and end.
std::vector<QStringList> pages(const RecordingDevice& device) {
    // Starts with one page because the first page has no NewPage call before it: two NewPage calls
    // make three pages.
    std::vector<QStringList> out(1);
    for (const auto& call : device.calls) {
        if (call.kind == Kind::NewPage)
            out.emplace_back();
        else if (call.kind == Kind::Text || call.kind == Kind::Picture)
            out.back().append(describe(call));
    }
    return out;
}

// A queue that leaves its copies to the program, as a PDF file does.
class CopiesLeftDevice final : public ForwardingDevice {
public:
    CopiesLeftDevice(RecordingDevice& target, Copies copies) : ForwardingDevice(target), copies_(copies) {}
    Copies copiesToDraw() const override { return copies_; }

private:
    Copies copies_;
};

// Hidden files are listed too, so a temporary file with a leading dot that was left behind makes a
// comparison fail.
QStringList filesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(DiplomaBatch, PageNDrawsExactlyWhatRowNsDiplomaDrawsAlone) {
    const BlankPicture picture;
    const DiplomaBatch batch = classBatch(&picture);
    RecordingDevice printer(600, 600, 4960, 7016);
    // Each step with the diploma about to print, by its "Dla" line; none after the last.
    QStringList told;
    ASSERT_TRUE(diplomabatch::printAll(printer, batch, [&](int done, int total, const BatchPage* next) {
        // done counts finished diplomas, so three rows give four steps, 0/3 to 3/3. At the last
        // one next is null and must not be followed.
        told << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(next ? next->diploma.texts.recipient : "-");
        return true;
    }));
    EXPECT_EQ(printer.calls.front().kind, Kind::Begin);
    EXPECT_EQ(printer.calls.back().kind, Kind::End);
    EXPECT_EQ(told, (QStringList{QStringLiteral("0/3 Zofia Żółkiewska"), "1/3 Jan Kowalski",
                                 QStringLiteral("2/3 Łucja Ćma"), "3/3 -"}));

    const std::vector<QStringList> batchPages = pages(printer);
    ASSERT_EQ(batchPages.size(), 3u);
    for (int row = 0; row < 3; ++row) {
        RecordingDevice alone(600, 600, 4960, 7016);
        // Prints the same row by itself on a fresh device of the same size. Equal descriptions
        // mean that the batch shifts nothing and carries nothing over from the row before.
        diplomaprint::print(alone, batch.page(row).diploma, &picture);
        EXPECT_EQ(batchPages[row], pages(alone).front()) << "row " << row;
        // Two equally wrong pages would pass the comparison above, so the name from the list must
        // be there as well.
        EXPECT_TRUE(batchPages[row].join('\n').contains(batch.list.rows[row][0]));
    }
    EXPECT_EQ(batch.diploma.texts.recipient, "");  // the editor's diploma stays as it was
}

TEST(DiplomaBatch, CopiesLeftToTheProgramComeCollatedOrPageByPageAsThePrinterAsks) {
    const BlankPicture picture;
    const DiplomaBatch batch = classBatch(&picture);
    const QString z = QStringLiteral("Zofia Żółkiewska"), j = QStringLiteral("Jan Kowalski"),
                  l = QStringLiteral("Łucja Ćma");
    // Two collated copies run through the class twice and count six steps. Two copies page by page
    // repeat each page in place, and the steps still count three diplomas.
    const struct {
        PageDevice::Copies copies;
        QStringList order;
        QString lastStep;
    } cases[] = {
        {{1, true}, {z, j, l}, "3/3"},
        {{2, true}, {z, j, l, z, j, l}, "6/6"},
        {{2, false}, {z, z, j, j, l, l}, "3/3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.copies.count << (c.copies.collated ? " collated" : " page by page"));
        RecordingDevice recorded(600, 600, 4960, 7016);
        CopiesLeftDevice printer(recorded, c.copies);
        QString lastStep;
        ASSERT_TRUE(diplomabatch::printAll(printer, batch, [&](int done, int total, const BatchPage*) {
            lastStep = QStringLiteral("%1/%2").arg(done).arg(total);
            return true;
        }));
        QStringList order;
        for (const QStringList& page : pages(recorded))
            for (const QString& name : {z, j, l})
                if (page.join('\n').contains(name))
                    order << name;
        EXPECT_EQ(order, c.order);
        EXPECT_EQ(lastStep, c.lastStep);
        // Copies belong to one print job: a second Begin would mean a job for each copy.
        EXPECT_EQ(std::count_if(recorded.calls.begin(), recorded.calls.end(),
                                [](const auto& call) { return call.kind == Kind::Begin; }),
                  1);
    }
}

TEST(DiplomaBatch, ThreeNamesMakeAThreePageA4PdfWithEachNameOnItsPage) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    ProgramFolder folder{QStringList{}};
    const BlankPicture picture;
    const DiplomaBatch batch = classBatch(&picture);
    const QString pdf = folder.file("klasa.pdf");
    ASSERT_TRUE(diplomabatch::pdfAll(pdf, batch, keepGoing));

    EXPECT_EQ(pdfPageCount(pdf), 3);
    // A4 in points: 210 / 25.4 * 72 = 595.3 and 297 / 25.4 * 72 = 841.9.
    const QSizeF a4 = pdfPageSize(pdf);
    EXPECT_NEAR(a4.width(), 595.3, 0.5);
    EXPECT_NEAR(a4.height(), 841.9, 0.5);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<PdfWord> words = pdfWords(pdf, page);
        // The PDF is searched word by word, so the surname is looked for and not the whole name.
        const QStringList name = batch.list.rows[page - 1][0].split(' ');
        EXPECT_TRUE(findWord(words, name.last())) << "page " << page;
        EXPECT_TRUE(findWord(words, batch.list.rows[page - 1][1])) << "page " << page;
        // The surnames of the other rows must be absent, which catches text left over from another
        // diploma.
        for (int other = 0; other < 3; ++other) {
            if (other != page - 1) {
                EXPECT_FALSE(findWord(words, batch.list.rows[other][0].split(' ').last()));
            }
        }
    }
    EXPECT_EQ(filesIn(folder.path()), QStringList{"klasa.pdf"});
}

// A diploma file keeps Windows-1250 only; a printout keeps every letter of the list.
TEST(DiplomaBatch, NamesOutsideWindows1250FromAUtf8ListPrintExactly) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    ProgramFolder folder{QStringList{}};
    folder.write("klasa.txt", QStringLiteral("Олександр Шевченко\nÇağrı Yılmaz\nSøren Ærø\n").toUtf8());
    DiplomaBatch batch = classBatch(nullptr);
    // The reader is not told the encoding; it has to find out from the bytes that this list is
    // UTF-8.
    batch.list = namelist::read(folder.file("klasa.txt")).list;
    batch.recipientColumn = 0;
    const QString pdf = folder.file("klasa.pdf");
    ASSERT_TRUE(diplomabatch::pdfAll(pdf, batch, keepGoing));

    ASSERT_EQ(pdfPageCount(pdf), 3);
    for (int page = 1; page <= 3; ++page) {
        const std::vector<PdfWord> words = pdfWords(pdf, page);
        for (const QString& word : batch.list.rows[page - 1][0].split(' '))
            EXPECT_TRUE(findWord(words, word)) << "page " << page << ": " << word.toStdString();
    }
}

TEST(DiplomaBatch, OnePdfPerPersonNeverReplacesAFile) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed";
    ProgramFolder folder({"dyplomy"});
    folder.write("dyplomy/Anna Nowak.pdf", "nie ruszać");
    DiplomaBatch batch = classBatch(nullptr);
    // The first two names differ only in case and both clash with the file already there, so they
    // get (2) and (3). Characters unfit for a file name become underscores, and an empty name
    // falls back to dyplom.pdf.
    batch.list.rows = {{"Anna Nowak", "1a"}, {"anna nowak", "1b"}, {"Jan/Kowalski?", "2a"}, {"", "3c"}};
    QStringList written;
    ASSERT_TRUE(diplomabatch::pdfPerPerson(folder.file("dyplomy"), batch, keepGoing, written));

    const QString dir = folder.file("dyplomy");
    EXPECT_EQ(written, (QStringList{dir + "/Anna Nowak (2).pdf", dir + "/anna nowak (3).pdf",
                                    dir + "/Jan_Kowalski_.pdf", dir + "/dyplom.pdf"}));
    EXPECT_EQ(folder.read("dyplomy/Anna Nowak.pdf"), "nie ruszać");
    EXPECT_EQ(pdfPageCount(written[2]), 1);
    // Only the file name is changed; the diploma itself prints the name as the list has it.
    EXPECT_TRUE(findWord(pdfWords(written[2]), "Jan/Kowalski?"));
    EXPECT_EQ(filesIn(dir).size(), 5);
}

TEST(DiplomaBatch, CancelOrFailureLeavesNothingHalfWritten) {
    ProgramFolder folder({"osobno"});
    folder.write("klasa.pdf", "poprzedni wydruk");
    const BlankPicture picture;
    const DiplomaBatch batch = classBatch(&picture);
    // Answers false once done reaches row, so cancelAt(2) lets two diplomas finish and stops
    // before the third.
    const auto cancelAt = [](int row) { return [row](int done, int, const BatchPage*) { return done < row; }; };

    EXPECT_FALSE(diplomabatch::pdfAll(folder.file("klasa.pdf"), batch, cancelAt(2)));
    EXPECT_EQ(folder.read("klasa.pdf"), "poprzedni wydruk");

    QStringList written;
    EXPECT_FALSE(diplomabatch::pdfPerPerson(folder.file("osobno"), batch, cancelAt(1), written));
    // In a folder of separate PDFs the ones already finished stay; stopping after the first row
    // leaves exactly that file.
    EXPECT_EQ(filesIn(folder.file("osobno")), QStringList{"Zofia Żółkiewska.pdf"});

    RecordingDevice printer(600, 600, 4960, 7016);
    EXPECT_FALSE(diplomabatch::printAll(printer, batch, cancelAt(2)));
    EXPECT_EQ(printer.calls.back().kind, Kind::Abort);
    EXPECT_EQ(pages(printer).size(), 2u);

    RecordingDevice failing(600, 600, 4960, 7016);
    // Makes drawing text fail in the middle of the job. The error must reach the caller, and the
    // job must still end with Abort and not with End.
    failing.failText = true;
    EXPECT_THROW(diplomabatch::printAll(failing, batch, keepGoing), AppError);
    EXPECT_EQ(failing.calls.back().kind, Kind::Abort);

    DiplomaBatch empty = batch;
    empty.list.rows.clear();
    EXPECT_THROW(diplomabatch::pdfAll(folder.file("pusta.pdf"), empty, keepGoing), AppError);
    EXPECT_THROW(diplomabatch::pdfAll(folder.file("brak/klasa.pdf"), batch, keepGoing), IoError);

    // The listing does not go into subfolders, so osobno does not count. Neither the cancelled nor
    // the refused runs may leave a file here.
    EXPECT_EQ(filesIn(folder.path()), QStringList{"klasa.pdf"});
}
