#pragma once

#include "shared/model/drukarka/painterdevice.h"

#include <memory>

class QPrinter;

// The real printer: a CUPS printer or a PDF file, as chosen in the print dialog.
// The printer may outlive the device: the programs keep the chosen one for the run.
class QPrinterDevice final : public PainterDevice {
public:
    explicit QPrinterDevice(std::shared_ptr<QPrinter> printer);

    void newPage() override;
    // A PDF file, or a queue that makes no copies, gets every copy drawn.
    Copies copiesToDraw() const override;

    QPrinter& printer() { return printer_; }

protected:
    QString printerName() const override;
    void discardDocument() override;

private:
    QPrinter& printer_;
};
