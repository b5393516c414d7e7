/*
 * Prints one diploma for each row of a list, as a single print job, a single PDF or one PDF per
 * person. All three ways go through the same document routine, which begins the document, draws a
 * half-open range of rows and then either ends or aborts it. A false result means that the
 * progress callback asked to stop; failures travel as exceptions. The PDF ways commit a file only
 * after its document has ended.
 */
#include "laurex/ui/wydruk/diplomabatch.h"

#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/model/wydruk/listmerge.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/safefilename.h"
#include "shared/ui/drukarka/pdffile.h"

#include <QDir>

Diploma DiplomaBatch::page(int row) const {
    // Fills a copy, so the batch's own diploma keeps its placeholders for the next row.
    Diploma filled = diploma;
    filled.texts = listmerge::fill(diploma.texts, list, row, recipientColumn).texts;
    return filled;
}

namespace diplomabatch {
namespace {

// A broken template would spoil every page, so in a batch it stops the run.
void drawWhole(PageDevice& printer, const PrinterMetrics& metrics, const Diploma& page, const Picture* picture) {
    if (const std::exception_ptr pictureFailure = diplomaprint::drawPage(printer, metrics, page, picture))
        std::rethrow_exception(pictureFailure);
}

// Rows [first, last) as pages of one begun document.
bool printRows(PageDevice& printer, const PrinterMetrics& metrics, const DiplomaBatch& batch, int first, int last,
               const Progress& progress) {
    for (int row = first; row < last; ++row) {
        // Row is the index in the whole list, so a one-row document for row 4 of 30 still reports
        // 4 done of 30.
        if (!progress(row, batch.size()))
            return false;
        // The begun document already has its first page, so a page break comes only between rows.
        if (row > first)
            printer.newPage();
        drawWhole(printer, metrics, batch.page(row), batch.picture);
    }
    return true;
}

bool printDocument(PageDevice& printer, const DiplomaBatch& batch, int first, int last, const Progress& progress) {
    // Checked before the document begins, so an empty list leaves nothing to abort.
    if (batch.size() == 0)
        throw AppError(QStringLiteral("Lista osób jest pusta: nie ma dla kogo drukować dyplomów."));
    const PrinterMetrics metrics = PreparePrinterMetrics(printer);
    printer.beginDocument();
    try {
        if (!printRows(printer, metrics, batch, first, last, progress)) {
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
    if (!printDocument(printer, batch, 0, batch.size(), progress))
        return false;
    // The calls before each page stop one short of the total; this one completes the count. Its
    // answer no longer matters.
    progress(batch.size(), batch.size());
    return true;
}

bool pdfAll(const QString& path, const DiplomaBatch& batch, const Progress& progress) {
    PdfFile pdf(path);
    if (!printDocument(pdf.device(), batch, 0, batch.size(), progress))
        return false;
    pdf.commit();
    progress(batch.size(), batch.size());
    return true;
}

bool pdfPerPerson(const QString& folder, const DiplomaBatch& batch, const Progress& progress, QStringList& written) {
    for (int row = 0; row < batch.size(); ++row) {
        // Named after the filled recipient, with the placeholders already replaced.
        const QString name = safeFileName(batch.page(row).texts.recipient, QStringLiteral("dyplom"));
        PdfFile pdf(QDir(folder).filePath(name + QStringLiteral(".pdf")));
        if (!printDocument(pdf.device(), batch, row, row + 1, progress))
            return false;
        // Files finished before a stop stay listed, so the caller can report them.
        written.append(pdf.commitBeside());
    }
    progress(batch.size(), batch.size());
    return true;
}

}  // namespace diplomabatch
