#include "shared/model/drukarka/pdfforms.h"

#include "shared/model/files/ioerror.h"

#include <QFile>
#include <QFileInfo>

#include <qpdf/Buffer.hh>
#include <qpdf/Pl_Buffer.hh>
#include <qpdf/Pl_Flate.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFMatrix.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>

namespace pdfforms {
namespace {

// Deeper than any sound page tree or object goes.
constexpr int deepest = 256;

std::shared_ptr<QPDF> openDesign(const QByteArray& pdf) {
    auto document = std::make_shared<QPDF>();
    document->setSuppressWarnings(true);
    document->processMemoryFile("design", pdf.constData(), static_cast<size_t>(pdf.size()));
    if (QPDFPageDocumentHelper(*document).getAllPages().empty())
        throw std::runtime_error("no page");
    return document;
}

std::string number(double value) { return QByteArray::number(value, 'f', 6).toStdString(); }

std::string text(Buffer& bytes) { return {reinterpret_cast<const char*>(bytes.getBuffer()), bytes.getSize()}; }

// The page as a form clipped to the box a viewer shows of it, its rotation kept.
QPDFObjectHandle pageForm(QPDF& design) {
    QPDFPageObjectHelper page = QPDFPageDocumentHelper(design).getAllPages().front();
    QPDFObjectHandle form = page.getFormXObjectForPage();
    form.getDict().replaceKey("/BBox", page.getCropBox());
    return form;
}

// The form's matrix that stretches its box, as it lies, over the unit square: where
// an image drawn in its place would go. Written to ten places: a page's thousand
// points in the unit square need more than qpdf's usual six.
QPDFObjectHandle unitSquareMatrix(QPDFObjectHandle form) {
    QPDFMatrix matrix;
    if (form.getDict().getKey("/Matrix").isMatrix())
        matrix = QPDFMatrix(form.getDict().getKey("/Matrix").getArrayAsMatrix());
    const QPDFObjectHandle::Rectangle box =
        matrix.transformRectangle(form.getDict().getKey("/BBox").getArrayAsRectangle());
    const double sx = 1.0 / (box.urx - box.llx);
    const double sy = 1.0 / (box.ury - box.lly);
    QPDFObjectHandle entries = QPDFObjectHandle::newArray();
    for (const double entry : {matrix.a * sx, matrix.b * sy, matrix.c * sx, matrix.d * sy, (matrix.e - box.llx) * sx,
                               (matrix.f - box.lly) * sy})
        entries.appendItem(QPDFObjectHandle::newReal(entry, 10));
    return entries;
}

// The n-th page (from 0) below a node of the page tree, reading only the nodes
// on the way to it.
QPDFObjectHandle nthPage(QPDFObjectHandle node, int n, int depth = 0) {
    QPDFObjectHandle kids = node.getKey("/Kids");
    if (depth > deepest || !kids.isArray())
        throw std::runtime_error("page tree");
    for (int i = 0; i < kids.getArrayNItems(); ++i) {
        QPDFObjectHandle kid = kids.getArrayItem(i);
        if (kid.getKey("/Kids").isArray()) {
            const int count = kid.getKey("/Count").isInteger() ? kid.getKey("/Count").getIntValueAsInt() : 0;
            if (n < count)
                return nthPage(kid, n, depth + 1);
            n -= count;
        } else if (n-- == 0) {
            return kid;
        }
    }
    throw std::runtime_error("page count");
}

// The stand-in image the page draws, by its size.
QPDFObjGen standInOn(QPDFObjectHandle page, const QImage& image) {
    for (auto& [name, xobject] : QPDFPageObjectHelper(page).getImages()) {
        QPDFObjectHandle dictionary = xobject.getDict();
        if (dictionary.getKey("/Width").isInteger() && dictionary.getKey("/Height").isInteger() &&
            dictionary.getKey("/Width").getIntValue() == image.width() &&
            dictionary.getKey("/Height").getIntValue() == image.height())
            return xobject.getObjGen();
    }
    throw std::runtime_error("stand-in");
}

// New objects written after a file's end: the designs' forms under the numbers
// of their stand-ins, and what the forms use under fresh numbers.
class Update {
public:
    explicit Update(int firstFree) : next_(firstFree) {}

    void addForm(QPDFObjectHandle form, int standIn, bool onWhite) {
        numbers_.clear();
        queue_.clear();
        QPDFObjectHandle dictionary = form.getDict().shallowCopy();
        dictionary.replaceKey("/Matrix", unitSquareMatrix(form));
        for (const char* key : {"/Length", "/Filter", "/DecodeParms"})
            dictionary.removeKey(key);
        // The page's content streams joined and packed again as they are read, so a
        // page's drawing takes no more memory than its packed size however far it unpacks.
        Pl_Buffer packed("form");
        Pl_Flate packing("form packing", &packed, Pl_Flate::a_deflate);
        if (onWhite) {
            const QPDFObjectHandle::Rectangle box = dictionary.getKey("/BBox").getArrayAsRectangle();
            packing.writeString("q 1 g " + number(box.llx) + ' ' + number(box.lly) + ' ' + number(box.urx - box.llx) +
                                ' ' + number(box.ury - box.lly) + " re f Q\n");
        }
        if (!form.pipeStreamData(&packing, nullptr, 0, qpdf_dl_none))
            throw std::runtime_error("content");
        dictionary.replaceKey("/Filter", QPDFObjectHandle::newName("/FlateDecode"));
        const std::shared_ptr<Buffer> content = packed.getBufferSharedPointer();
        writeStream(standIn, dictionary, text(*content));
        while (!queue_.empty()) {
            QPDFObjectHandle next = queue_.front();
            queue_.pop_front();
            const int objectNumber = numbers_.at(next.getObjGen());
            if (next.isStream()) {
                QPDFObjectHandle copy = next.getDict().shallowCopy();
                copy.removeKey("/Length");
                writeStream(objectNumber, copy, text(*next.getRawStreamData()));
            } else {
                writeObject(objectNumber, written(next, 0, true));
            }
        }
    }

    int size() const { return next_; }
    const std::string& bytes() const { return bytes_; }
    // Each object's number and where it begins in the bytes.
    const std::map<int, std::size_t>& offsets() const { return offsets_; }

private:
    // An object as it goes into the file, what it refers to renumbered and queued.
    std::string written(QPDFObjectHandle object, int depth, bool top = false) {
        if (depth > deepest)
            throw std::runtime_error("nesting");
        if (object.isIndirect() && !top) {
            // A page drags its whole document in behind it; what refers to one gets none.
            if (object.isPageObject())
                return "null";
            auto [at, added] = numbers_.try_emplace(object.getObjGen(), next_);
            if (added) {
                ++next_;
                queue_.push_back(object);
            }
            return std::to_string(at->second) + " 0 R";
        }
        if (object.isDictionary()) {
            std::string text = "<<";
            for (auto& [key, value] : object.getDictAsMap()) {
                if (!value.isNull())
                    text += QPDFObjectHandle::newName(key).unparse() + ' ' + written(value, depth + 1) + '\n';
            }
            return text + ">>";
        }
        if (object.isArray()) {
            std::string text = "[";
            for (QPDFObjectHandle& item : object.getArrayAsVector())
                text += written(item, depth + 1) + ' ';
            return text + ']';
        }
        return object.unparse();
    }

    void writeObject(int objectNumber, const std::string& body) {
        offsets_[objectNumber] = bytes_.size();
        bytes_ += std::to_string(objectNumber) + " 0 obj\n" + body + "\nendobj\n";
    }

    void writeStream(int objectNumber, QPDFObjectHandle dictionary, const std::string& data) {
        dictionary.replaceKey("/Length", QPDFObjectHandle::newInteger(static_cast<long long>(data.size())));
        writeObject(objectNumber, written(dictionary, 0) + "\nstream\n" + data + "\nendstream");
    }

    int next_;
    std::string bytes_;
    std::map<int, std::size_t> offsets_;
    std::map<QPDFObjGen, int> numbers_;
    std::deque<QPDFObjectHandle> queue_;
};

// The cross-reference section of the objects written at `base`, in runs of
// consecutive numbers.
std::string crossReference(const std::map<int, std::size_t>& offsets, qint64 base) {
    std::string section = "xref\n";
    for (auto run = offsets.begin(); run != offsets.end();) {
        auto end = std::next(run);
        while (end != offsets.end() && end->first == std::prev(end)->first + 1)
            ++end;
        section += std::to_string(run->first) + ' ' + std::to_string(std::distance(run, end)) + '\n';
        for (; run != end; ++run)
            section +=
                QByteArray::number(base + static_cast<qint64>(run->second)).rightJustified(10, '0').toStdString() +
                " 00000 n \n";
    }
    return section;
}

// Where the last cross-reference section of a whole PDF begins.
qint64 lastCrossReference(const uchar* bytes, qint64 size) {
    const QByteArray tail = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), size).right(1024);
    const qsizetype at = tail.lastIndexOf("startxref");
    if (at < 0)
        throw std::runtime_error("startxref");
    bool ok = false;
    const qint64 offset = tail.mid(at + 9).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || offset <= 0 || offset >= size)
        throw std::runtime_error("startxref");
    return offset;
}

// Everything appended to the file, and the version its header must name.
struct Appended {
    std::string bytes;
    std::string version;
};

Appended update(const uchar* bytes, qint64 size, const QByteArray& name, const std::vector<Form>& forms) {
    // What Qt wrote is sound or is no file to append to: a page cut short by a full
    // disk is not patched over.
    QPDF document;
    document.setSuppressWarnings(true);
    document.setAttemptRecovery(false);
    document.processMemoryFile(name.constData(), reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    QPDFObjectHandle trailer = document.getTrailer();
    if (!trailer.getKey("/Size").isInteger() || trailer.hasKey("/Encrypt"))
        throw std::runtime_error("trailer");
    const QPDFObjectHandle pageTree = document.getRoot().getKey("/Pages");
    Update objects(trailer.getKey("/Size").getIntValueAsInt());
    PDFVersion version = document.getVersionAsPDFVersion();
    for (std::size_t i = 0; i < forms.size(); ++i) {
        const std::shared_ptr<QPDF> design = openDesign(forms[i].pdf);
        version.updateIfGreater(design->getVersionAsPDFVersion());
        const QPDFObjGen placeholder = standInOn(nthPage(pageTree, forms[i].page), standIn(static_cast<int>(i)));
        objects.addForm(pageForm(*design), placeholder.getObj(), forms[i].onWhite);
    }
    if (document.anyWarnings())
        throw std::runtime_error("damaged");
    const qint64 base = size + (bytes[size - 1] == '\n' ? 0 : 1);
    std::string appended = base > size ? "\n" : "";
    appended += objects.bytes();
    const qint64 section = base + static_cast<qint64>(objects.bytes().size());
    appended += crossReference(objects.offsets(), base);
    appended += "trailer\n<<";
    for (auto& [key, value] : trailer.getDictAsMap()) {
        if (key != "/Prev" && key != "/Size" && key != "/XRefStm")
            appended += QPDFObjectHandle::newName(key).unparse() + ' ' + value.unparse() + '\n';
    }
    appended += "/Size " + std::to_string(objects.size()) + "\n/Prev " +
                std::to_string(lastCrossReference(bytes, size)) + "\n>>\nstartxref\n" + std::to_string(section) +
                "\n%%EOF\n";
    std::string named;
    int extension = 0;
    version.getVersion(named, extension);
    return {appended, named};
}

}  // namespace

QImage standIn(int index) {
    QImage image(3, 5 + index, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

bool readable(const QByteArray& pdf) {
    try {
        pageForm(*openDesign(pdf));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void replaceStandIns(const QString& file, const std::vector<Form>& forms) {
    QFile pdf(file);
    try {
        // Read from a mapping: qpdf's file reader asks the system to seek for every object.
        if (!pdf.open(QIODevice::ReadWrite) || pdf.size() < 16)
            throw std::runtime_error("unreadable");
        const qint64 size = pdf.size();
        const uchar* bytes = pdf.map(0, size);
        if (!bytes)
            throw std::runtime_error("unreadable");
        const Appended appended = update(bytes, size, QFile::encodeName(file), forms);
        const QByteArray header = "%PDF-" + QByteArray::fromStdString(appended.version);
        const QByteArray firstLine = QByteArray(reinterpret_cast<const char*>(bytes), 16).split('\n').front().trimmed();
        // Only a version of the same length goes over the old, the offsets after it staying.
        const bool raised = firstLine != header && firstLine.size() == header.size();
        pdf.unmap(const_cast<uchar*>(bytes));
        if ((raised && (!pdf.seek(0) || pdf.write(header) != header.size())) || !pdf.seek(size) ||
            pdf.write(appended.bytes.data(), static_cast<qint64>(appended.bytes.size())) !=
                static_cast<qint64>(appended.bytes.size()) ||
            !pdf.flush())
            throw std::runtime_error("unwritten");
    } catch (const std::exception&) {
        // Half an update must not pass for a whole file.
        pdf.resize(0);
        throw IoError::failedWrite(QFileInfo(file).absolutePath());
    }
}

}  // namespace pdfforms
