#include "shared/model/drukarka/formpdfdevice.h"

#include "shared/model/drukarka/pdfwriterdevice.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/staletemporaries.h"
#include "shared/model/picture/pdfpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <utility>

FormPdfDevice::FormPdfDevice(const QString& file)
    : file_(file), texts_(QFileInfo(file).absoluteDir().filePath(QStringLiteral(".dyplom-XXXXXX.pdf"))) {
    errno = 0;
    if (!texts_.open())
        throw IoError::fromErrno(errno, file, IoError::DiskWrite);
    staletemporaries::hold(texts_.handle());
    writer_ = std::make_unique<PdfWriterDevice>(texts_, file);
}

FormPdfDevice::~FormPdfDevice() = default;

int FormPdfDevice::dpiX() const { return writer_->dpiX(); }
int FormPdfDevice::dpiY() const { return writer_->dpiY(); }
int FormPdfDevice::printableWidth() const { return writer_->printableWidth(); }
int FormPdfDevice::printableHeight() const { return writer_->printableHeight(); }

// The design's own page must lie as the texts' pages do.
void FormPdfDevice::turnToLandscape() {
    writer_->turnToLandscape();
    landscape_ = true;
}

void FormPdfDevice::beginDocument() {
    writer_->beginDocument();
    pageForms_.assign(1, -1);
    pageDrawn_ = false;
}

void FormPdfDevice::newPage() {
    writer_->newPage();
    pageForms_.push_back(-1);
    pageDrawn_ = false;
}

void FormPdfDevice::endDocument() {
    writer_->endDocument();
    // Qt's writer closes its output when the document ends; what is left is ours to flush.
    if (texts_.isOpen() && !texts_.flush())
        throw IoError::failedWrite(QFileInfo(file_).absolutePath());
    const std::vector<int> pages = std::exchange(pageForms_, {});
    pdfforms::placeBeneath(texts_.fileName(), forms_, pages, dpiX(), file_);
}

void FormPdfDevice::abortDocument() {
    pageForms_.clear();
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
    if (pageForms_.empty() || pageDrawn_ || pageForms_.back() >= 0) {
        writer_->stretchDraw(target, picture);
    } else {
        pageForms_.back() = designFor(target, picture);
    }
    pageDrawn_ = true;
}

int FormPdfDevice::designFor(const QRect& target, const Picture& picture) {
    for (std::size_t i = 0; i < designs_.size(); ++i) {
        if (designs_[i].picture == &picture && designs_[i].target == target)
            return static_cast<int>(i);
    }
    forms_.push_back(drawnOnce(target, picture));
    designs_.push_back({&picture, target});
    return static_cast<int>(designs_.size() - 1);
}

// A PDF design goes in as it stands, its text staying text; any other is drawn as
// a page on its own, exactly as it would be beneath the texts.
pdfforms::Form FormPdfDevice::drawnOnce(const QRect& target, const Picture& picture) const {
    const auto* own = dynamic_cast<const PdfPicture*>(&picture);
    if (own && !target.isEmpty() && pdfforms::readable(own->file()))
        return {own->file(), target};
    QBuffer page;
    page.open(QIODevice::WriteOnly);
    PdfWriterDevice device(page, file_);
    if (landscape_)
        device.turnToLandscape();
    device.beginDocument();
    device.stretchDraw(target, picture);
    device.endDocument();
    return {page.data(), {}};
}
