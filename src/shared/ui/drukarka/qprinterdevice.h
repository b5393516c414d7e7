#pragma once

#include "shared/model/drukarka/pagedevice.h"

#include <QPainter>

#include <memory>

class QPrinter;

// The real printer: a CUPS printer or a PDF file, as chosen in the print dialog.
// The printer may outlive the device: the programs keep the chosen one for the run.
class QPrinterDevice final : public PageDevice {
public:
    explicit QPrinterDevice(std::shared_ptr<QPrinter> printer);
    ~QPrinterDevice() override;

    int dpiX() const override;
    int dpiY() const override;
    int printableWidth() const override;
    int printableHeight() const override;

    void beginDocument() override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;

    void textOut(int x, int y, const QString& text) override;
    void stretchDraw(const QRect& target, const Picture& picture) override;

    QPrinter& printer() { return *printer_; }

private:
    QPainter& painter();

    std::shared_ptr<QPrinter> printer_;
    QPainter painter_;
};
