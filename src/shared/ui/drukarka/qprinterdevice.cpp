#include "shared/ui/drukarka/qprinterdevice.h"

#include "shared/model/files/ioerror.h"

#include <QFileInfo>
#include <QPrinter>

#include <algorithm>

QPrinterDevice::QPrinterDevice(std::shared_ptr<QPrinter> printer) : PainterDevice(printer), printer_(*printer) {}

QString QPrinterDevice::printerName() const { return printer_.printerName(); }

void QPrinterDevice::newPage() {
    if (printer_.newPage())
        return;
    // A PDF's pages go to a file: a page refused there is a write that failed,
    // mostly for want of room.
    if (printer_.outputFormat() == QPrinter::PdfFormat)
        throw IoError::failedWrite(QFileInfo(printer_.outputFileName()).absolutePath());
    throw AppError(QStringLiteral("Drukarka odmówiła rozpoczęcia nowej strony."));
}

PageDevice::Copies QPrinterDevice::copiesToDraw() const {
    if (printer_.supportsMultipleCopies())
        return {};
    return {std::max(1, printer_.copyCount()), printer_.collateCopies()};
}

void QPrinterDevice::discardDocument() { printer_.abort(); }
