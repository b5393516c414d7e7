#include "shared/model/drukarka/formpdfdevice.h"

#include "shared/model/drukarka/pdfwriterdevice.h"
#include "shared/model/picture/pdfpicture.h"

#include <QBuffer>

FormPdfDevice::FormPdfDevice(const QString& file) : file_(file), writer_(std::make_unique<PdfWriterDevice>(file)) {}

FormPdfDevice::~FormPdfDevice() = default;

int FormPdfDevice::dpiX() const { return writer_->dpiX(); }
int FormPdfDevice::dpiY() const { return writer_->dpiY(); }
int FormPdfDevice::printableWidth() const { return writer_->printableWidth(); }
int FormPdfDevice::printableHeight() const { return writer_->printableHeight(); }

void FormPdfDevice::turnToLandscape() { writer_->turnToLandscape(); }

void FormPdfDevice::beginDocument() {
    writer_->beginDocument();
    designs_.clear();
    forms_.clear();
    page_ = 0;
    pageDrawn_ = false;
}

void FormPdfDevice::newPage() {
    writer_->newPage();
    ++page_;
    pageDrawn_ = false;
}

void FormPdfDevice::endDocument() {
    writer_->endDocument();
    page_ = -1;
    if (!forms_.empty())
        pdfforms::replaceStandIns(file_, forms_);
}

void FormPdfDevice::abortDocument() {
    page_ = -1;
    writer_->abortDocument();
}

void FormPdfDevice::textOut(int x, int y, const QString& text) {
    writer_->font = font;
    writer_->whiteTextBoxes = whiteTextBoxes;
    writer_->textOut(x, y, text);
    pageDrawn_ = true;
}

void FormPdfDevice::stretchDraw(const QRect& target, const Picture& picture) {
    // Outside a document the writer says so; on a page already drawn on, the design goes on top.
    if (page_ < 0 || pageDrawn_) {
        writer_->stretchDraw(target, picture);
    } else {
        const Design& design = designFor(target, picture);
        writer_->drawImage(design.box, design.standIn);
    }
    pageDrawn_ = true;
}

// A PDF design goes in as it stands, its text staying text, stretched over its box;
// any other is drawn as a page on its own, exactly as it would be beneath the texts.
const FormPdfDevice::Design& FormPdfDevice::designFor(const QRect& target, const Picture& picture) {
    for (const Design& design : designs_) {
        if (design.picture == &picture && design.target == target)
            return design;
    }
    const QImage standIn = pdfforms::standIn(static_cast<int>(designs_.size()));
    const auto* own = dynamic_cast<const PdfPicture*>(&picture);
    if (own && !target.isEmpty() && pdfforms::readable(own->file())) {
        forms_.push_back({own->file(), true, page_});
        designs_.push_back({&picture, target, standIn, target});
        return designs_.back();
    }
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    PdfWriterDevice device(page, file_);
    // The design's own page lies as the texts' pages do.
    if (printableWidth() > printableHeight())
        device.turnToLandscape();
    device.beginDocument();
    device.stretchDraw(target, picture);
    device.endDocument();
    forms_.push_back({page.data(), false, page_});
    designs_.push_back({&picture, target, standIn, QRect(0, 0, printableWidth(), printableHeight())});
    return designs_.back();
}
