#include "shared/model/pdfmodule/popplerpage.h"

#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/pdfpicture.h"
#include "shared/model/picture/picturesize.h"

#include <QPainter>

#include <poppler-qt6.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <exception>

namespace pdfmodule {
namespace {

// Pages outside these bounds (in points, about 3 mm to 5 m) are no diploma's.
constexpr double smallestSide = 8.0;
constexpr double largestSide = 14'400.0;

// A damaged file makes poppler talk on standard error; the refusal says it all.
void quietPoppler() {
    static const bool quiet = [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    static_cast<void>(quiet);
}

bool declaredFits(QPDFObjectHandle image) {
    QPDFObjectHandle dictionary = image.getDict();
    QPDFObjectHandle width = dictionary.getKey("/Width");
    QPDFObjectHandle height = dictionary.getKey("/Height");
    return !width.isInteger() || !height.isInteger() || picturesize::fits(width.getIntValue(), height.getIntValue());
}

// Poppler decodes a page's pictures whole, at the size they declare, however
// few bytes they are made of; qpdf reads the declarations first. A file qpdf
// cannot read is left to poppler, and drawing it to the drawing budget.
bool picturesFit(const QByteArray& file) {
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processMemoryFile("wzor", file.constData(), size_t(file.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.empty())
            return true;
        bool fit = true;
        // An image's masks are pictures of their own size, decoded beside it.
        pages.front().forEachImage(true, [&](QPDFObjectHandle& image, QPDFObjectHandle&, const std::string&) {
            for (QPDFObjectHandle picture : {image, image.getDict().getKey("/SMask"), image.getDict().getKey("/Mask")})
                fit = fit && (!picture.isStream() || declaredFits(picture));
        });
        return fit;
    } catch (const std::exception&) {
        return true;
    }
}

class PopplerPage final : public Page {
public:
    explicit PopplerPage(const QByteArray& file) {
        quietPoppler();
        document_ = Poppler::Document::loadFromData(file);
        if (!document_)
            throw LoadRefused{LoadFailure::BrokenPdf};
        if (document_->isLocked() || !document_->okToPrint())
            throw LoadRefused{LoadFailure::LockedPdf};
        const int pages = document_->numPages();
        if (pages <= 0)
            throw LoadRefused{LoadFailure::BrokenPdf};
        if (pages > PdfPicture::mostPages)
            throw LoadRefused{LoadFailure::TooManyPages};
        page_ = document_->page(0);
        if (!page_)
            throw LoadRefused{LoadFailure::BrokenPdf};
        points_ = page_->pageSizeF();
        if (!picturesFit(file))
            throw LoadRefused{LoadFailure::ImageTooLarge};
        if (!(points_.width() >= smallestSide && points_.height() >= smallestSide && points_.width() <= largestSide &&
              points_.height() <= largestSide))
            throw LoadRefused{LoadFailure::BrokenPdf};
        document_->setRenderBackend(Poppler::Document::QPainterBackend);
        document_->setRenderHint(Poppler::Document::Antialiasing);
        document_->setRenderHint(Poppler::Document::TextAntialiasing);
    }

    QSizeF points() const override { return points_; }

    void render(QPainter& painter, double xDpi, double yDpi) const override {
        page_->renderToPainter(&painter, xDpi, yDpi);
    }

private:
    std::unique_ptr<Poppler::Document> document_;
    std::unique_ptr<Poppler::Page> page_;
    QSizeF points_;
};

}  // namespace

std::unique_ptr<Page> openPage(const QByteArray& file) { return std::make_unique<PopplerPage>(file); }

}  // namespace pdfmodule
