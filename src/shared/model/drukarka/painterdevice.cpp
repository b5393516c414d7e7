/*
 * Carries out page device calls with one QPainter on one paint device. The painter is active only
 * between beginDocument and endDocument or abortDocument, and texts, pictures and images all reach
 * it through painter(), which throws outside that span. The font is read afresh for each text, so
 * changes between calls take effect.
 */
#include "shared/model/drukarka/painterdevice.h"

#include "shared/model/core/apperror.h"
#include "shared/model/core/colorvalue.h"
#include "shared/model/picture/picture.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

PainterDevice::PainterDevice(std::shared_ptr<QPaintDevice> target) : target_(std::move(target)) {}

// Ends a document left open while the paint device still exists.
PainterDevice::~PainterDevice() {
    if (painter_.isActive())
        painter_.end();
}

int PainterDevice::dpiX() const { return target_->logicalDpiX(); }
int PainterDevice::dpiY() const { return target_->logicalDpiY(); }
int PainterDevice::printableWidth() const { return target_->width(); }
int PainterDevice::printableHeight() const { return target_->height(); }

// Printers and PDF writers both have pages.
void PainterDevice::turnToLandscape() {
    if (auto* paged = dynamic_cast<QPagedPaintDevice*>(target_.get()))
        paged->setPageOrientation(QPageLayout::Landscape);
}

void PainterDevice::beginDocument() {
    if (!painter_.begin(target_.get()))
        throw AppError(QStringLiteral("Nie można rozpocząć wydruku na drukarce „%1”.").arg(printerName()));
}

QPainter& PainterDevice::painter() {
    if (!painter_.isActive())
        throw AppError(QStringLiteral("Wydruk nie został rozpoczęty."));
    return painter_;
}

void PainterDevice::endDocument() {
    if (!painter().end())
        throw AppError(QStringLiteral("Nie można zakończyć wydruku."));
}

void PainterDevice::abortDocument() {
    // Discarding comes before the painter ends, since ending it is what completes a document.
    // Unlike endDocument, this accepts a painter that never began.
    discardDocument();
    if (painter_.isActive())
        painter_.end();
}

void PainterDevice::textOut(int x, int y, const QString& text) {
    QPainter& p = painter();
    // Font and metrics both use the target's resolution, so the white box fits the text as drawn.
    const QFont qfont = toQFont(font, *target_);
    const QFontMetricsF metrics(qfont, target_.get());
    p.setFont(qfont);
    if (whiteTextBoxes)
        p.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
    p.setPen(colorvalue::toColor(font.color));
    // drawText takes the baseline, not the top: with y = 100 and an ascent of 20 the baseline is
    // 120, and the cell starts at 100 like its box.
    p.drawText(QPointF(x, y + metrics.ascent()), text);
}

void PainterDevice::stretchDraw(const QRect& target, const Picture& picture) {
    QPainter& p = painter();
    // A picture that fails half-way must not leave its transform or pen to the texts.
    p.save();
    try {
        picture.draw(p, target);
    } catch (...) {
        p.restore();
        throw;
    }
    p.restore();
}

void PainterDevice::drawImage(const QRect& target, const QImage& image) { painter().drawImage(QRectF(target), image); }
