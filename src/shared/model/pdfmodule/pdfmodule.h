#pragma once

#include "shared/model/drukarka/pdfforms.h"

#include <QByteArray>
#include <QSizeF>

#include <memory>

class QPainter;

// What needs poppler or qpdf lives in a module of its own, loaded the first time a
// PDF is read or written: those libraries, and the crypto libraries they bring, take
// longer to load than everything else a program does at start-up, and most starts
// never touch a PDF.
namespace pdfmodule {

// The first page of a PDF, as poppler draws it.
class Page {
public:
    virtual ~Page() = default;
    virtual QSizeF points() const = 0;
    // Draws the page at the painter's origin, at that many pixels per inch.
    virtual void render(QPainter& painter, double xDpi, double yDpi) const = 0;
};

struct Entries {
    // Throws LoadRefused for a broken, encrypted or overlong PDF, or one whose
    // pictures declare more than a template may hold.
    std::unique_ptr<Page> (*openPage)(const QByteArray& file);
    decltype(&pdfforms::standIn) standIn;
    decltype(&pdfforms::readable) readable;
    decltype(&pdfforms::replaceStandIns) replaceStandIns;
};

// The module's name, beside the programs or in the helpers' folder.
inline constexpr const char* fileName = "laurex-pdf.so";

// Loads the module the first time; throws AppError when it cannot be.
const Entries& entries();

}  // namespace pdfmodule

// The module's one exported symbol.
extern "C" const pdfmodule::Entries* laurexPdfEntries();
