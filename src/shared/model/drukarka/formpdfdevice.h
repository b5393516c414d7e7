#pragma once

#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/drukarka/pdfforms.h"

#include <QImage>

#include <memory>
#include <vector>

class PdfWriterDevice;

// A PDF like PdfWriterDevice's whose pages share their design: a picture stretched
// into the same box is drawn once, kept as one form in the file and placed beneath
// the texts of every page that shows it. Pages are written as they come, so memory
// stays that of one page however many there are.
class FormPdfDevice final : public PageDevice {
public:
    explicit FormPdfDevice(const QString& file);
    ~FormPdfDevice() override;

    int dpiX() const override;
    int dpiY() const override;
    int printableWidth() const override;
    int printableHeight() const override;
    void turnToLandscape() override;

    void beginDocument() override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;

    void textOut(int x, int y, const QString& text) override;
    void stretchDraw(const QRect& target, const Picture& picture) override;

private:
    struct Design {
        const Picture* picture;
        QRect target;
        // Drawn over `box` wherever the design goes, until the file is whole.
        QImage standIn;
        QRect box;
    };

    const Design& designFor(const QRect& target, const Picture& picture);

    QString file_;
    std::unique_ptr<PdfWriterDevice> writer_;
    std::vector<Design> designs_;
    std::vector<pdfforms::Form> forms_;
    // The page being drawn, from 0; -1 outside a document.
    int page_ = -1;
    // Anything drawn on the page so far: a design after it cannot go beneath.
    bool pageDrawn_ = false;
};
