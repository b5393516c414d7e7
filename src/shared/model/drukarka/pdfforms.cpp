#include "shared/model/drukarka/pdfforms.h"

#include "shared/model/files/ioerror.h"

#include <QFile>
#include <QFileInfo>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <stdexcept>

namespace pdfforms {
namespace {

constexpr double pointsPerInch = 72.0;

std::shared_ptr<QPDF> openDesign(const QByteArray& pdf) {
    auto document = std::make_shared<QPDF>();
    document->setSuppressWarnings(true);
    document->processMemoryFile("design", pdf.constData(), static_cast<size_t>(pdf.size()));
    if (QPDFPageDocumentHelper(*document).getAllPages().empty())
        throw std::runtime_error("no page");
    return document;
}

std::string number(double value) { return QByteArray::number(value, 'f', 6).toStdString(); }

// The page as a form clipped to the box a viewer shows of it, its rotation kept.
QPDFObjectHandle pageForm(QPDF& design) {
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(design).getAllPages().front();
    QPDFObjectHandle form = page.getFormXObjectForPage();
    form.getDict().replaceKey("/BBox", page.getCropBox());
    return form;
}

// The drawing that puts the form `name` on a page `pageTop` points high: the
// form's box stretched over the target, on white paper as a page is.
std::string placement(QPDFObjectHandle form, const std::string& name, const QRectF& target, int dpi, double pageTop) {
    if (target.isEmpty())
        return "q " + name + " Do Q\n";
    const double scale = pointsPerInch / dpi;
    const double left = target.left() * scale;
    const double bottom = pageTop - (target.top() + target.height()) * scale;
    const double width = target.width() * scale;
    const double height = target.height() * scale;
    QPDFMatrix matrix;
    if (form.getDict().getKey("/Matrix").isMatrix())
        matrix = QPDFMatrix(form.getDict().getKey("/Matrix").getArrayAsMatrix());
    const QPDFObjectHandle::Rectangle box =
        matrix.transformRectangle(form.getDict().getKey("/BBox").getArrayAsRectangle());
    const double sx = width / (box.urx - box.llx);
    const double sy = height / (box.ury - box.lly);
    return "q 1 g " + number(left) + ' ' + number(bottom) + ' ' + number(width) + ' ' + number(height) + " re f " +
           number(sx) + " 0 0 " + number(sy) + ' ' + number(left - box.llx * sx) + ' ' + number(bottom - box.lly * sy) +
           " cm " + name + " Do Q\n";
}

void addForm(QPDFPageObjectHelper& page, const std::string& name, QPDFObjectHandle form, QPDFObjectHandle drawing) {
    QPDFObjectHandle dictionary = page.getObjectHandle();
    QPDFObjectHandle resources = dictionary.getKey("/Resources");
    if (!resources.isDictionary()) {
        resources = QPDFObjectHandle::newDictionary();
        dictionary.replaceKey("/Resources", resources);
    }
    QPDFObjectHandle xobjects = resources.getKey("/XObject");
    if (!xobjects.isDictionary()) {
        xobjects = QPDFObjectHandle::newDictionary();
        resources.replaceKey("/XObject", xobjects);
    }
    xobjects.replaceKey(name, form);
    page.addPageContents(drawing, true);
}

}  // namespace

bool readable(const QByteArray& pdf) {
    try {
        pageForm(*openDesign(pdf));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void placeBeneath(const QString& texts, const std::vector<Form>& forms, const std::vector<int>& pageForms, int dpi,
                  const QString& output) {
    try {
        // Read from a mapping: qpdf's file reader asks the system to seek for every object.
        QFile file(texts);
        const uchar* bytes = file.open(QIODevice::ReadOnly) ? file.map(0, file.size()) : nullptr;
        if (!bytes)
            throw std::runtime_error("unreadable");
        // qpdf keeps the names it is given as pointers: they must outlive the writing.
        const QByteArray textsName = QFile::encodeName(texts);
        const QByteArray outputName = QFile::encodeName(output);
        QPDF document;
        document.processMemoryFile(textsName.constData(), reinterpret_cast<const char*>(bytes),
                                   static_cast<size_t>(file.size()));
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
        if (pages.size() != pageForms.size())
            throw std::runtime_error("page count");
        const double pageTop = pages.empty() ? 0 : pages.front().getMediaBox().getArrayAsRectangle().ury;
        // The designs' files are read while the output is written.
        std::vector<std::shared_ptr<QPDF>> designs;
        std::vector<QPDFObjectHandle> placed;
        std::vector<QPDFObjectHandle> drawings;
        PDFVersion version = document.getVersionAsPDFVersion();
        for (std::size_t i = 0; i < forms.size(); ++i) {
            designs.push_back(openDesign(forms[i].pdf));
            version.updateIfGreater(designs.back()->getVersionAsPDFVersion());
            placed.push_back(document.copyForeignObject(pageForm(*designs.back())));
            const std::string name = "/Design" + std::to_string(i);
            drawings.push_back(
                QPDFObjectHandle::newStream(&document, placement(placed.back(), name, forms[i].target, dpi, pageTop)));
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (const int form = pageForms[i]; form >= 0)
                addForm(pages[i], "/Design" + std::to_string(form), placed.at(form), drawings.at(form));
        }
        QPDFWriter writer(document, outputName.constData());
        writer.setMinimumPDFVersion(version);
        writer.write();
    } catch (const std::exception&) {
        throw IoError::failedWrite(QFileInfo(output).absolutePath());
    }
}

}  // namespace pdfforms
