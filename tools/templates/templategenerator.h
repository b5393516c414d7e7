#pragma once

#include "designs.h"

#include <QByteArray>
#include <QString>

// Renders the catalogue. Same program, same fonts: same bytes every run.
namespace templategenerator {

// The design as a placeable metafile of the 2100 x 2970 page.
QByteArray metafile(const TemplateDesign& design);

// The design as a 1240 x 1754 JPEG, quality 90.
QByteArray jpeg(const TemplateDesign& design);

// Writes BDR_0001.wmf onwards and, for each, the "wzor N.jpg" a diploma file
// names, into the folder (made when missing). Throws IoError or AppError.
void writeCatalogue(const QString& folder);

}  // namespace templategenerator
