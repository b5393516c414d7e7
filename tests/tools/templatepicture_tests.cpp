#include "paintercanvas.h"
#include "shared/model/picture/picture.h"
#include "templategenerator.h"
#include "tests/support/programfolder.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QSize kPreview(189, 281);
constexpr QSize kPage(1240, 1754);

QImage white(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

QImage drawnFromFile(const Picture& picture, QSize size) {
    QImage image = white(size);
    QPainter painter(&image);
    picture.draw(painter, QRectF(QPointF(0, 0), size));
    return image;
}

// The design drawn directly, as the metafile means it to look.
QImage drawnDirectly(const TemplateDesign& design, QSize size) {
    QImage image = white(size);
    QPainter painter(&image);
    painter.scale(double(size.width()) / TemplateCanvas::Width, double(size.height()) / TemplateCanvas::Height);
    PainterCanvas canvas(painter);
    design.draw(canvas);
    return image;
}

// Mean grey of each cell of a coarse grid: close enough to compare two renderings
// that differ only in antialiasing and font hinting.
QList<int> coarse(const QImage& image, int cell) {
    QList<int> means;
    for (int top = 0; top + cell <= image.height(); top += cell)
        for (int left = 0; left + cell <= image.width(); left += cell) {
            int sum = 0;
            for (int y = top; y < top + cell; ++y)
                for (int x = left; x < left + cell; ++x)
                    sum += qGray(image.pixel(x, y));
            means << sum / (cell * cell);
        }
    return means;
}

}  // namespace

// The preview loads the catalogue through the program's own reader: every template
// must load, show in the preview box and, at page size, look as designed, with
// corners, arcs and lettering in their places.
TEST(TemplatePicture, EveryTemplateLoadsAndDrawsAsDesigned) {
    ProgramFolder folder({"Wzory"});
    templategenerator::writeCatalogue(folder.file("Wzory"));
    const QList<TemplateDesign> designs = templateDesigns();
    for (int i = 0; i < designs.size(); ++i) {
        const QString path = folder.file(QStringLiteral("Wzory/BDR_%1.wmf").arg(i + 1, 4, 10, QLatin1Char('0')));
        const std::unique_ptr<Picture> picture = Picture::load(path);

        const QImage preview = drawnFromFile(*picture, kPreview);
        int inked = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                inked += qGray(preview.pixel(x, y)) < 200;
        EXPECT_GT(inked, 500) << designs[i].name;

        const QList<int> expected = coarse(drawnDirectly(designs[i], kPage), 30);
        const QList<int> actual = coarse(drawnFromFile(*picture, kPage), 30);
        int worst = 0;
        for (int cell = 0; cell < expected.size(); ++cell)
            worst = std::max(worst, std::abs(expected[cell] - actual[cell]));
        EXPECT_LT(worst, 40) << designs[i].name;
    }
}
