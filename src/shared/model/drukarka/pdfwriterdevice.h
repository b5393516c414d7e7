#pragma once

#include "shared/model/drukarka/painterdevice.h"

class QIODevice;
class QPdfWriter;

// A PDF file of A4 pages at 600 dpi whose printable area is the whole page.
class PdfWriterDevice final : public PainterDevice {
public:
    explicit PdfWriterDevice(const QString& file);
    // The same pages written to `output`; `file` is where they are going.
    PdfWriterDevice(QIODevice& output, const QString& file);

    void newPage() override;

protected:
    // No printer: the begin failure names none.
    QString printerName() const override { return {}; }

private:
    PdfWriterDevice(std::shared_ptr<QPdfWriter> writer, const QString& file);

    QPdfWriter& writer_;
    QString file_;
};
