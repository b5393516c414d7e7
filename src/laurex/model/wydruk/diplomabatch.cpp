/*
 * Prints one diploma per list row, either as one document for all rows or as a PDF for each row.
 * The entry points fill the first page before the document begins and hand it to printDocument,
 * which prepares the printer, begins the document and lets printRows fill and draw the rest. A
 * cancel or an exception inside printRows aborts the document, so a PDF is committed only after
 * printDocument has returned true.
 */
#include "laurex/model/wydruk/diplomabatch.h"

#include "laurex/model/classlist/listmerge.h"
#include "laurex/model/dyplom/diplomaprint.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/drukarka/pdffile.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/safefilename.h"

#include <QDir>

BatchPage DiplomaBatch::page(int row) const {
    listmerge::FilledTexts filled = listmerge::fill(diploma.texts, list, row, recipientColumn);
    BatchPage out{diploma, filled.cut};
    out.diploma.texts = std::move(filled.texts);
    return out;
}

namespace diplomabatch {
namespace {

// A broken template would spoil every page, so in a batch it stops the run.
void drawWhole(PageDevice& printer, const PrinterMetrics& metrics, const Diploma& page, const Picture* picture) {
    // drawPage hands a picture failure back instead of throwing it; thrown from here, it reaches
    // the abort in printDocument.
    if (const std::exception_ptr pictureFailure = diplomaprint::drawPage(printer, metrics, page, picture))
        std::rethrow_exception(pictureFailure);
}

// A batch of nobody is a mistake, not an empty document.
void requireRows(const DiplomaBatch& batch) {
    if (batch.size() == 0)
        throw AppError(QStringLiteral("Lista osób jest pusta: nie ma dla kogo drukować dyplomów."));
}

// Collated copies run through the rows once each; the others draw each row as
// often as there are copies.
int passes(const PageDevice& printer) {
    const PageDevice::Copies copies = printer.copiesToDraw();
    return copies.collated ? copies.count : 1;
}

// Rows [first, last) as pages of one begun document, as many copies as the printer
// leaves to the program; `page` is row `first`'s.
bool printRows(PageDevice& printer, const PrinterMetrics& metrics, const DiplomaBatch& batch, int first, int last,
               BatchPage page, const Progress& progress) {
    const PageDevice::Copies copies = printer.copiesToDraw();
    const int runs = passes(printer);
    // Three copies of rows A and B come out as ABABAB when collated (3 runs, 1 sheet each) and as
    // AAABBB otherwise (1 run, 3 sheets each).
    const int sheets = copies.collated ? 1 : copies.count;
    // newPage is called only between sheets: six sheets make five calls.
    bool firstSheet = true;
    for (int run = 0; run < runs; ++run) {
        for (int row = first; row < last; ++row) {
            // The page passed in already holds row `first`, so it serves the first run only; later
            // runs fill that row again.
            if (row > first || run > 0)
                page = batch.page(row);
            // Rows count from the start of the list, not from `first`, so a one-row document still
            // reports its place in the batch. With 2 runs over 30 rows, row 4 of the second run
            // reports 34 of 60. Uncollated copies of a row share one report.
            if (!progress(run * batch.size() + row, runs * batch.size(), &page))
                return false;
            for (int sheet = 0; sheet < sheets; ++sheet) {
                if (!firstSheet)
                    printer.newPage();
                firstSheet = false;
                drawWhole(printer, metrics, page.diploma, batch.picture);
            }
        }
    }
    return true;
}

bool printDocument(PageDevice& printer, const DiplomaBatch& batch, int first, int last, BatchPage page,
                   const Progress& progress) {
    // Stays ahead of beginDocument and outside the try: if it throws, there is no document to
    // abort yet.
    const PrinterMetrics metrics = diplomaprint::preparePage(printer, batch.diploma);
    printer.beginDocument();
    try {
        if (!printRows(printer, metrics, batch, first, last, std::move(page), progress)) {
            printer.abortDocument();
            return false;
        }
    } catch (...) {
        printer.abortDocument();
        throw;
    }
    printer.endDocument();
    return true;
}

}  // namespace

bool printAll(PageDevice& printer, const DiplomaBatch& batch, const Progress& progress) {
    // Has to come before batch.page(0), which needs a first row.
    requireRows(batch);
    if (!printDocument(printer, batch, 0, batch.size(), batch.page(0), progress))
        return false;
    // The same total as printRows reported, so the last call says all of all. Its answer is
    // ignored, as nothing is left to cancel.
    const int total = passes(printer) * batch.size();
    progress(total, total, nullptr);
    return true;
}

bool pdfAll(const QString& path, const DiplomaBatch& batch, const Progress& progress) {
    PdfFile pdf(path, PdfFile::Design::Shared);
    requireRows(batch);
    if (!printDocument(pdf.device(), batch, 0, batch.size(), batch.page(0), progress))
        return false;
    pdf.commit();
    progress(batch.size(), batch.size(), nullptr);
    return true;
}

bool pdfPerPerson(const QString& folder, const DiplomaBatch& batch, const Progress& progress, QStringList& written) {
    for (int row = 0; row < batch.size(); ++row) {
        BatchPage page = batch.page(row);
        // The file name is taken from `page` before the page is moved into printDocument.
        PdfFile pdf(QDir(folder).filePath(safeFileName(page.diploma.texts.recipient, QStringLiteral("dyplom")) +
                                          QStringLiteral(".pdf")));
        if (!printDocument(pdf.device(), batch, row, row + 1, std::move(page), progress))
            return false;
        // Added only once the file is complete: a cancel at the third person leaves two new
        // entries.
        written.append(pdf.commitBeside());
    }
    progress(batch.size(), batch.size(), nullptr);
    return true;
}

}  // namespace diplomabatch
