/*
 * Declares the maker of poppler-backed pages; openPage throws LoadRefused on refusal.
 */
#pragma once

#include "shared/model/pdfmodule/pdfmodule.h"

namespace pdfmodule {

std::unique_ptr<Page> openPage(const QByteArray& file);

}  // namespace pdfmodule
