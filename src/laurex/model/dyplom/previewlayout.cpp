/*
 * Turns font sizes, page orientation and layout rectangles into the numbers the preview is drawn
 * with, and the page's content into one sentence. Rectangles start in layout units of a fixed
 * portrait box: previewBox turns it for landscape, previewScale gives the matching factor, and
 * shown applies that factor. The functions keep no state.
 */
#include "laurex/model/dyplom/previewlayout.h"

#include "laurex/model/dyplom/templatecatalogue.h"
#include "shared/model/core/rounding.h"

#include <QStringList>

namespace previewlayout {

// Dividing by 3.0 keeps the fraction for the rounding: size 20 gives 6.67 and so 7, where
// whole-number division would give 6.
std::int32_t previewSize(std::int32_t fontSize) { return roundHalfEven(fontSize / 3.0); }

std::int32_t lineStep(std::int32_t fontSize) { return roundHalfEven(fontSize / 1.7); }

PreviewBox previewBox(QPageLayout::Orientation orientation) {
    const PreviewBox portrait{QSize(225, 313), QRect(8, 8, 205, 297), QRect(16, 16, 189, 281)};
    if (orientation != QPageLayout::Landscape)
        return portrait;
    const auto turned = [](const QRect& r) { return QRect(r.topLeft().transposed(), r.size().transposed()); };
    return {portrait.panel.transposed(), turned(portrait.frame), turned(portrait.picture)};
}

double previewScale(QPageLayout::Orientation orientation) {
    const QSize portrait = previewBox(QPageLayout::Portrait).panel;
    return orientation == QPageLayout::Landscape ? double(portrait.width()) / portrait.height() : 1.0;
}

// Position and size are each rounded by themselves: the landscape picture at (16, 16), 281 by 189,
// times 225/313 becomes (12, 12), 202 by 136.
QRect shown(const QRect& units, double scale) {
    const auto pixels = [scale](int value) { return roundHalfEven(value * scale); };
    return QRect(pixels(units.left()), pixels(units.top()), pixels(units.width()), pixels(units.height()));
}

QString description(std::int32_t templateNumber, QPageLayout::Orientation orientation, const DiplomaTexts& texts) {
    const auto said = [](const QString& text) { return text.isEmpty() ? QStringLiteral("pusty") : text; };
    QStringList body;
    for (const QString& line : texts.bodyLines)
        if (!line.isEmpty())
            body << line;
    // A single arg call fills all five places in one pass, so a "%1" typed into a diploma text
    // stays as typed.
    return QStringLiteral("Wzór %1, A4 %2. Nagłówek: %3. Dla: %4. Treść: %5.")
        .arg(templatecatalogue::numberText(templateNumber),
             orientation == QPageLayout::Landscape ? QStringLiteral("poziomo") : QStringLiteral("pionowo"),
             said(texts.header), said(texts.recipient),
             body.isEmpty() ? QStringLiteral("pusta") : body.join(QStringLiteral(" / ")));
}

}  // namespace previewlayout
