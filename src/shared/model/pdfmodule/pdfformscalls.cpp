// The batch PDF's forms, written by the PDF module.
#include "shared/model/drukarka/pdfforms.h"
#include "shared/model/pdfmodule/pdfmodule.h"

namespace pdfforms {

QImage standIn(int index) { return pdfmodule::entries().standIn(index); }

bool readable(const QByteArray& pdf) { return pdfmodule::entries().readable(pdf); }

void replaceStandIns(const QString& file, const std::vector<Form>& forms) {
    pdfmodule::entries().replaceStandIns(file, forms);
}

}  // namespace pdfforms
