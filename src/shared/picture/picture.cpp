#include "picture/picture.h"

#include "files/ioerror.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace {

// Placeholder until the metafile reader lands: JPEG through Qt's reader.
class RasterPicture final : public Picture {
public:
    explicit RasterPicture(QImage image) : image_(std::move(image)) {}
    void draw(QPainter& painter, const QRectF& target) const override { painter.drawImage(target, image_); }

private:
    QImage image_;
};

}  // namespace

std::unique_ptr<Picture> Picture::load(const QString& path) {
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull())
        throw AppError(QStringLiteral("Nie można wczytać obrazu %1: %2").arg(QFileInfo(path).fileName(), reader.errorString()));
    return std::make_unique<RasterPicture>(std::move(image));
}
