#include "laurex/model/dyplom/previewlayout.h"

#include "laurex/model/dyplom/templatecatalogue.h"
#include "shared/model/core/rounding.h"

#include <QStringList>

namespace previewlayout {

std::int32_t previewSize(std::int32_t fontSize) { return roundHalfEven(fontSize / 3.0); }

std::int32_t lineStep(std::int32_t fontSize) { return roundHalfEven(fontSize / 1.7); }

QString description(std::int32_t templateNumber, const DiplomaTexts& texts) {
    const auto said = [](const QString& text) { return text.isEmpty() ? QStringLiteral("pusty") : text; };
    QStringList body;
    for (const QString& line : texts.bodyLines)
        if (!line.isEmpty())
            body << line;
    return QStringLiteral("Wzór %1. Nagłówek: %2. Dla: %3. Treść: %4.")
        .arg(templatecatalogue::numberText(templateNumber), said(texts.header), said(texts.recipient),
             body.isEmpty() ? QStringLiteral("pusta") : body.join(QStringLiteral(" / ")));
}

}  // namespace previewlayout
