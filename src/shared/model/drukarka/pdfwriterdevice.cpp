/*
 * Prepares a QPdfWriter for a file path or a device and hands it to the painter base class. Both
 * public constructors pass through a4Writer, so the page is set up before the base receives the
 * writer.
 */
#include "shared/model/drukarka/pdfwriterdevice.h"

#include "shared/model/files/ioerror.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPdfWriter>

namespace {

constexpr int pdfResolution = 600;

std::shared_ptr<QPdfWriter> a4Writer(std::shared_ptr<QPdfWriter> writer) {
    writer->setResolution(pdfResolution);
    writer->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    return writer;
}

}  // namespace

PdfWriterDevice::PdfWriterDevice(const QString& file)
    : PdfWriterDevice(a4Writer(std::make_shared<QPdfWriter>(file)), file) {}

PdfWriterDevice::PdfWriterDevice(QIODevice& output, const QString& file)
    : PdfWriterDevice(a4Writer(std::make_shared<QPdfWriter>(&output)), file) {}

// The pointer is copied to the base, not moved, so `writer` is still set when writer_ binds to its
// object.
PdfWriterDevice::PdfWriterDevice(std::shared_ptr<QPdfWriter> writer, const QString& file)
    : PainterDevice(writer), writer_(*writer), file_(file) {}

void PdfWriterDevice::newPage() {
    // A page refused is a write that failed, mostly for want of room.
    if (!writer_.newPage())
        throw IoError::failedWrite(QFileInfo(file_).absolutePath());
}
