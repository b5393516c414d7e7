#include "shared/ui/drukarka/qprinterdevice.h"

#include "shared/model/core/colorvalue.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/picture.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QPrinter>

QPrinterDevice::QPrinterDevice(std::shared_ptr<QPrinter> printer) : printer_(std::move(printer)) {}

QPrinterDevice::~QPrinterDevice() {
    if (painter_.isActive())
        painter_.end();
}

int QPrinterDevice::dpiX() const { return printer_->logicalDpiX(); }
int QPrinterDevice::dpiY() const { return printer_->logicalDpiY(); }
int QPrinterDevice::printableWidth() const { return printer_->width(); }
int QPrinterDevice::printableHeight() const { return printer_->height(); }

void QPrinterDevice::beginDocument() {
    if (!painter_.begin(printer_.get()))
        throw AppError(QStringLiteral("Nie można rozpocząć wydruku na drukarce „%1”.").arg(printer_->printerName()));
}

QPainter& QPrinterDevice::painter() {
    if (!painter_.isActive())
        throw AppError(QStringLiteral("Wydruk nie został rozpoczęty."));
    return painter_;
}

void QPrinterDevice::newPage() {
    if (printer_->newPage())
        return;
    // A PDF's pages go to a file: a page refused there is a write that failed,
    // mostly for want of room.
    if (printer_->outputFormat() == QPrinter::PdfFormat)
        throw IoError::failedWrite(QFileInfo(printer_->outputFileName()).absolutePath());
    throw AppError(QStringLiteral("Drukarka odmówiła rozpoczęcia nowej strony."));
}

void QPrinterDevice::endDocument() {
    if (!painter().end())
        throw AppError(QStringLiteral("Nie można zakończyć wydruku."));
}

void QPrinterDevice::abortDocument() {
    printer_->abort();
    if (painter_.isActive())
        painter_.end();
}

void QPrinterDevice::textOut(int x, int y, const QString& text) {
    QPainter& p = painter();
    const QFont qfont = toQFont(font, *printer_);
    const QFontMetricsF metrics(qfont, printer_.get());
    p.setFont(qfont);
    if (whiteTextBoxes)
        p.fillRect(QRectF(x, y, metrics.horizontalAdvance(text), metrics.height()), Qt::white);
    p.setPen(colorvalue::toColor(font.color));
    p.drawText(QPointF(x, y + metrics.ascent()), text);
}

void QPrinterDevice::stretchDraw(const QRect& target, const Picture& picture) {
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
