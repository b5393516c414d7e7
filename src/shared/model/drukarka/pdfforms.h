#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>

#include <vector>

// Designs written once into a PDF as forms and placed on the pages that show them,
// beneath what those pages draw themselves.
namespace pdfforms {

// The first page of a PDF, placed on a page.
struct Form {
    QByteArray pdf;
    // Where it goes, in device pixels from the page's top-left corner, stretched to
    // fill it on white paper. Empty: the form is a page of the same size, placed as
    // it stands.
    QRectF target;
};

// Whether a PDF's first page can be taken as a form.
bool readable(const QByteArray& pdf);

// Writes `texts` to `output` with form `pageForms[i]` beneath page i (none when
// negative). `dpi` is the resolution of the device pixels of a form's target.
// Throws IoError when the output cannot be written.
void placeBeneath(const QString& texts, const std::vector<Form>& forms, const std::vector<int>& pageForms, int dpi,
                  const QString& output);

}  // namespace pdfforms
