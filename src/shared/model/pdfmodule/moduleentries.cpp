/*
 * Hands the program a static table of the module's functions; C linkage keeps the symbol's name
 * plain for dlsym.
 */
#include "shared/model/pdfmodule/pdfmodule.h"
#include "shared/model/pdfmodule/popplerpage.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const pdfmodule::Entries* laurexPdfEntries() {
    static const pdfmodule::Entries entries{&pdfmodule::openPage, &pdfforms::standIn, &pdfforms::readable,
                                            &pdfforms::replaceStandIns};
    return &entries;
}
