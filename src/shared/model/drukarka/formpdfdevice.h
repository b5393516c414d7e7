#pragma once

#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/drukarka/pdfforms.h"

#include <QTemporaryFile>

#include <memory>
#include <vector>

class PdfWriterDevice;

// A PDF like PdfWriterDevice's whose pages share their design: a picture stretched
// into the same box is drawn once, kept as one form in the file and placed beneath
// the texts of every page that shows it. The texts are written to a temporary
// beside the file and joined with the designs when the document ends.
class FormPdfDevice final : public PageDevice {
public:
    // Throws IoError when the folder cannot take a file.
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
    };

    int designFor(const QRect& target, const Picture& picture);
    pdfforms::Form drawnOnce(const QRect& target, const Picture& picture) const;

    QString file_;
    QTemporaryFile texts_;
    std::unique_ptr<PdfWriterDevice> writer_;
    std::vector<Design> designs_;
    std::vector<pdfforms::Form> forms_;
    std::vector<int> pageForms_;
    bool landscape_ = false;
    // Anything drawn on the page so far: a design after it cannot go beneath.
    bool pageDrawn_ = false;
};
