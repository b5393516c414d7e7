/*
 * Draws one design twice, as a screen raster and as a PDF page, and reports the result as an exit
 * code. run reads the picture once and passes it to both drawings; their output is thrown away,
 * since what matters is whether they finish within the limits set on the process. Exceptions carry
 * failures up to run, which maps them to codes.
 */
#include "shared/model/picture/drawtrial.h"

#include "shared/model/core/apperror.h"
#include "shared/model/picture/drawbudget.h"
#include "shared/model/picture/picture.h"

#include <QBuffer>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <new>

namespace drawtrial {
namespace {

// The print preview's raster of an A4 page, and the printer's resolution.
constexpr int screenDpi = 150;
constexpr int printerDpi = 600;

void drawOnScreen(const Picture& picture) {
    const QSizeF inches = QPageSize(QPageSize::A4).size(QPageSize::Inch);
    QImage page((inches * screenDpi).toSize(), QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation by being null, so it is turned into the exception that
    // run answers with OutOfMemory.
    if (page.isNull())
        throw std::bad_alloc();
    page.fill(Qt::white);
    QPainter painter(&page);
    picture.draw(painter, QRectF(QPointF(0, 0), page.size()));
}

void drawOnPaper(const Picture& picture) {
    QBuffer output;
    output.open(QIODevice::WriteOnly);
    QPdfWriter writer(&output);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // Without margins the writer's width and height below cover the whole sheet.
    writer.setPageMargins(QMarginsF());
    writer.setResolution(printerDpi);
    QPainter painter(&writer);
    picture.draw(painter, QRectF(0, 0, writer.width(), writer.height()));
}

}  // namespace

int run(const QString& kind, const QByteArray& bytes) {
    try {
        const auto picture = Picture::readUnchecked(QStringLiteral("wzor.") + kind, bytes);
        drawOnScreen(*picture);
        drawOnPaper(*picture);
        return drawbudget::Drawn;
    } catch (const AppError&) {
        return drawbudget::Refused;
    } catch (const std::bad_alloc&) {
        return drawbudget::OutOfMemory;
    }
}

}  // namespace drawtrial
