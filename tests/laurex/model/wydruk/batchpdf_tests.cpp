// A class in one PDF keeps its design once: one form, placed beneath the texts
// of every page, each page looking as that diploma printed alone.
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/model/wydruk/diplomabatch.h"
#include "shared/model/drukarka/pdffile.h"
#include "shared/model/picture/picture.h"
#include "tests/support/classbatch.h"
#include "tests/support/designfiles.h"
#include "tests/support/poppler.h"
#include "tests/support/programfolder.h"
#include "tests/support/tinywmf.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QStandardPaths>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <set>

namespace {

// A print shop's design: a frame and a line of real text.
QByteArray pdfWithText() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF());
    // At 72 dots per inch one painter unit is one PDF point, so the numbers below are points on
    // the A4 page. The 12-wide pen straddles its line, so the left edge of the frame covers 24 to
    // 36.
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setPen(QPen(Qt::red, 12));
    painter.drawRect(QRectF(30, 30, writer.width() - 60, writer.height() - 60));
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 28));
    painter.drawText(QPointF(150, 120), QStringLiteral("Gratulacje"));
    // QPdfWriter writes the document's closing parts when painting ends, so the buffer holds a
    // whole PDF only after this call.
    painter.end();
    return buffer.data();
}

// The design's page changed and written again by qpdf, as a PDF of a newer version than Qt's.
QByteArray rewritten(const QByteArray& pdf, const std::function<void(QPDFObjectHandle)>& change) {
    QPDF document;
    // qpdf reads from the caller's bytes without copying them, so pdf has to outlive document.
    document.processMemoryFile("design", pdf.constData(), static_cast<size_t>(pdf.size()));
    // The handle refers to the page inside document, so whatever change replaces there is what
    // gets written. Only the first page is passed on.
    change(QPDFPageDocumentHelper(document).getAllPages().front().getObjectHandle());
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.setMinimumPDFVersion("1.7");
    writer.write();
    // The buffer exists only after write(). The size goes with the pointer because PDF data may
    // contain zero bytes, and QByteArray makes its own copy before the writer is gone.
    const std::shared_ptr<Buffer> written = writer.getBufferSharedPointer();
    return QByteArray(reinterpret_cast<const char*>(written->getBuffer()), static_cast<qsizetype>(written->getSize()));
}

// Turned by /Rotate, as a scanner may save one.
QByteArray turnedBy(const QByteArray& pdf, int degrees) {
    return rewritten(pdf,
                     [&](QPDFObjectHandle page) { page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(degrees)); });
}

// Its boxes starting at x, y rather than at the corner, as some drawing programs save them.
QByteArray boxesFrom(const QByteArray& pdf, double x, double y) {
    return rewritten(pdf, [&](QPDFObjectHandle page) {
        const QPDFObjectHandle::Rectangle box = page.getKey("/MediaBox").getArrayAsRectangle();
        // The width and height are kept: a box 0 0 595 842 moved to 100, 100 becomes 100 100 695
        // 942. The page's content stream is left as it was, so the box now shows another part of
        // it.
        const QPDFObjectHandle::Rectangle moved(x, y, x + box.urx - box.llx, y + box.ury - box.lly);
        page.replaceKey("/MediaBox", QPDFObjectHandle::newArray(moved));
        page.replaceKey("/CropBox", QPDFObjectHandle::newArray(moved));
    });
}

// The first line of the file, such as %PDF-1.4, without its line end. A file that can't be opened
// gives an empty array, which matches no expected version.
QByteArray header(const QString& pdf) {
    QFile file(pdf);
    file.open(QIODevice::ReadOnly);
    return file.readLine().trimmed();
}

// Form XObjects each page draws, and how many the file holds in all.
struct Forms {
    // Sets of object identities, so two pages compare equal only when they refer to the very same
    // objects, not to equal copies.
    std::vector<std::set<QPDFObjGen>> perPage;
    int inFile = 0;
};

Forms formsOf(const QString& pdf) {
    QPDF document;
    document.processFile(QFile::encodeName(pdf).constData());
    Forms forms;
    for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(document).getAllPages()) {
        // Taken from the names in the page's resources; two names for one object count once.
        std::set<QPDFObjGen> drawn;
        for (const auto& [name, xobject] : page.getFormXObjects())
            drawn.insert(xobject.getObjGen());
        forms.perPage.push_back(drawn);
    }
    // Goes through the whole file rather than the pages, so a form nested in another or used by no
    // page is counted too.
    for (QPDFObjectHandle& object : document.getAllObjects()) {
        if (object.isStream() && object.getDict().getKey("/Subtype").isNameAndEquals("/Form"))
            ++forms.inFile;
    }
    return forms;
}

// Pixels whose colour differs by more than edge smoothing makes, per thousand.
int differingPerMille(const QImage& a, const QImage& b) {
    // Different sizes count as wholly different, which also keeps the loops below from reading
    // outside b.
    if (a.size() != b.size())
        return 1000;
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > 64 || std::abs(qGreen(p) - qGreen(q)) > 64 ||
                std::abs(qBlue(p) - qBlue(q)) > 64)
                ++differing;
        }
    }
    // Widened before multiplying: with 1240 by 1754 pixels all differing, 2,174,960 * 1000 no
    // longer fits in 32 bits. The division rounds down, so on such a page 4,349 differing pixels
    // still give 1.
    return static_cast<int>(std::int64_t{differing} * 1000 / (a.width() * a.height()));
}

bool toolsMissing() { return popplerMissing() || QStandardPaths::findExecutable("qpdf").isEmpty(); }

}  // namespace

// Counting forms proves the sharing, and comparing with single prints proves that sharing changed
// nothing visible. Turned and shifted PDFs are among the designs because their page boxes need
// converting before they can lie under the texts.
TEST(BatchPdf, EachDesignKindIsStoredOnceAndEveryPageLooksAsPrintedAlone) {
    if (toolsMissing())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    const struct {
        const char* name;
        QByteArray bytes;
        QPageLayout::Orientation orientation;
        // The newer of Qt's and the design's own.
        const char* version;
    } designs[] = {
        {"wzor.wmf", tinyWmf(Qt::red, 20, 30, 190, 120), QPageLayout::Portrait, "1.4"},
        {"wzor.jpg", designfiles::raster("jpg"), QPageLayout::Portrait, "1.4"},
        {"wzor.png", designfiles::raster("png"), QPageLayout::Portrait, "1.4"},
        {"wzor.svg", designfiles::svg(), QPageLayout::Portrait, "1.4"},
        {"wzor.pdf", pdfWithText(), QPageLayout::Portrait, "1.4"},
        {"poziomy.svg", designfiles::svg({297, 210}), QPageLayout::Landscape, "1.4"},
        {"poziomy.pdf", designfiles::pdf({297, 210}), QPageLayout::Landscape, "1.4"},
        {"obrocony.pdf", turnedBy(designfiles::pdf(), 90), QPageLayout::Landscape, "1.7"},
        {"obrocony-pionowo.pdf", turnedBy(designfiles::pdf({297, 210}), 270), QPageLayout::Portrait, "1.7"},
        {"przesuniety.pdf", boxesFrom(designfiles::pdf(), 100, 100), QPageLayout::Portrait, "1.7"},
    };
    for (const auto& design : designs) {
        SCOPED_TRACE(design.name);
        ProgramFolder folder{QStringList{}};
        // The batch and the single prints below take the bare pointer, so picture stays alive for
        // the whole round.
        const auto picture = Picture::read(QString::fromLatin1(design.name), design.bytes);
        DiplomaBatch batch = classBatch(picture.get(), QPoint(3, -2));
        batch.diploma.orientation = design.orientation;
        const QString pdf = folder.file("klasa.pdf");
        ASSERT_TRUE(diplomabatch::pdfAll(pdf, batch, keepGoing));
        run(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf});
        EXPECT_EQ(header(pdf), QByteArray("%PDF-") + design.version);

        const Forms forms = formsOf(pdf);
        // A copy of the design for each page would give 3 here, even if the pages looked right.
        EXPECT_EQ(forms.inFile, 1);
        // Stops the test here on a wrong page count, since the lines below index three pages.
        ASSERT_EQ(forms.perPage.size(), 3u);
        EXPECT_EQ(forms.perPage[0].size(), 1u);
        EXPECT_EQ(forms.perPage[1], forms.perPage[0]);
        EXPECT_EQ(forms.perPage[2], forms.perPage[0]);

        for (int row = 0; row < 3; ++row) {
            const QString single = folder.file(QStringLiteral("sam%1.pdf").arg(row));
            PdfFile alone(single);
            diplomaprint::print(alone.device(), batch.page(row).diploma, picture.get());
            // Committed before it is rendered for the comparison.
            alone.commit();
            EXPECT_LE(differingPerMille(pdfPageImage(pdf, row + 1, 150), pdfPageImage(single, 1, 150)), 1)
                << "page " << row + 1;
        }
    }
}

// Pixels can't tell text from a picture of text, so this test looks for the words themselves.
TEST(BatchPdf, AnOwnPdfDesignsWordsStayTextOnEveryPage) {
    if (toolsMissing())
        GTEST_SKIP() << "poppler-utils or qpdf are not installed";
    ProgramFolder folder{QStringList{}};
    const auto picture = Picture::read(QStringLiteral("wzor.pdf"), pdfWithText());
    const DiplomaBatch batch = classBatch(picture.get(), QPoint(3, -2));
    const QString pdf = folder.file("klasa.pdf");
    ASSERT_TRUE(diplomabatch::pdfAll(pdf, batch, keepGoing));
    for (int page = 1; page <= 3; ++page) {
        const std::vector<PdfWord> words = pdfWords(pdf, page);
        EXPECT_TRUE(findWord(words, QStringLiteral("Gratulacje"))) << "page " << page;
        // Pages count from 1 and rows from 0: page 1 must carry the word from rows[0], beside the
        // design's own.
        EXPECT_TRUE(findWord(words, batch.list.rows[page - 1][1])) << "page " << page;
    }
}
