// The batch PDF's forms, written by the PDF module.
#include "shared/model/drukarka/pdfforms.h"
#include "shared/model/pdfmodule/pdfmodule.h"

namespace pdfforms {

bool readable(const QByteArray& pdf) { return pdfmodule::entries().readable(pdf); }

void placeBeneath(const QString& texts, const std::vector<Form>& forms, const std::vector<int>& pageForms, int dpi,
                  const QString& output) {
    pdfmodule::entries().placeBeneath(texts, forms, pageForms, dpi, output);
}

}  // namespace pdfforms
