/*
 * Renders each design twice through the same draw() call, once on a WmfCanvas and once on a
 * PainterCanvas over an image. writeCatalogue() stores both results in one folder under the
 * design's number, which is its place in templateDesigns() counted from 1, so reordering that list
 * renames the files.
 */
#include "templategenerator.h"

#include "paintercanvas.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/recordfile.h"
#include "wmfcanvas.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace templategenerator {

namespace {

constexpr QSize kJpegSize(1240, 1754);
constexpr int kJpegQuality = 90;

}  // namespace

QByteArray metafile(const TemplateDesign& design) {
    WmfCanvas canvas;
    design.draw(canvas);
    return canvas.finish();
}

QByteArray jpeg(const TemplateDesign& design) {
    QImage image(kJpegSize, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the paper has to be painted first.
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is encoded.
        QPainter painter(&image);
        // Each axis has its own factor, about 0.5905 for both, so the page fills the image
        // exactly. Without the casts integer division would give 0.
        painter.scale(double(kJpegSize.width()) / TemplateCanvas::Width,
                      double(kJpegSize.height()) / TemplateCanvas::Height);
        PainterCanvas canvas(painter);
        design.draw(canvas);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image))
        throw AppError(QStringLiteral("Nie można zapisać obrazu JPEG wzoru %1: %2")
                           .arg(QString::fromLatin1(design.name), writer.errorString()));
    return bytes;
}

void writeCatalogue(const QString& folder) {
    QDir dir(folder);
    // mkpath also makes missing parents and succeeds when the folder is already there.
    if (!dir.mkpath(QStringLiteral(".")))
        throw IoError(IoError::PathNotFound, folder);
    const QList<TemplateDesign> designs = templateDesigns();
    for (int i = 0; i < designs.size(); ++i) {
        const int number = i + 1;
        const QString wmfName = QStringLiteral("BDR_%1.wmf").arg(number, 4, 10, QLatin1Char('0'));
        // An exception here or in jpeg() ends the run and leaves the files already written in
        // place.
        recordfile::write(dir.filePath(wmfName), metafile(designs[i]));
        recordfile::write(dir.filePath(QStringLiteral("wzor %1.jpg").arg(number)), jpeg(designs[i]));
    }
}

}  // namespace templategenerator
