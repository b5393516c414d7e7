#pragma once

#include "drukarka/pagedevice.h"

#include <QPainter>

#include <memory>

class QPrinter;

// The real printer: a CUPS printer or a PDF file, as chosen in the print dialog.
class QPrinterDevice final : public PageDevice {
public:
    explicit QPrinterDevice(std::unique_ptr<QPrinter> printer);
    // A printer someone else owns, such as the one a print preview draws on.
    explicit QPrinterDevice(QPrinter& printer);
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

    std::unique_ptr<QPrinter> owned_;
    QPrinter* printer_;
    QPainter painter_;
};
