// Designs that cost too much to draw, and large honest ones.
#include "picturefiles.h"
#include "shared/model/core/apperror.h"
#include "shared/model/picture/picture.h"
#include "tests/support/designfiles.h"
#include "tests/support/peakmemory.h"
#include "tests/support/qtprinting.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

long peakMegabytes() { return peakKb() / 1024; }

// What loading gives: the refusal's text, or "(drawn)".
QString refusal(const QString& path) {
    try {
        Picture::load(path);
    } catch (const AppError& error) {
        return error.text();
    }
    return QStringLiteral("(drawn)");
}

class Designs : public PictureFiles {};

}  // namespace

// Each is a few kilobytes or megabytes on disk and would take the program
// gigabytes or minutes; it is tried in a child held to the budget and refused
// there, so this process never pays for it, and the verdict is kept.
TEST_F(Designs, CostlyDesignsAreRefusedWithoutTheProgramPayingForThem) {
    const QString outOfMemory = QStringLiteral("rysowanie potrzebuje ponad 768 MB pamięci");
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        {"formy.pdf", designfiles::pdfOfFannedForms(8, 10), QStringLiteral("rysowanie trwa dłużej niż 8 s")},
        {"obrazy.svg", designfiles::svgOfPictures(24, {5600, 5600}), outOfMemory},
        {"encja.svg", designfiles::svgOfEntityUses(4000, 100'000), outOfMemory},
    };
    const long before = peakMegabytes();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = write(QString::fromLatin1(c.name), c.bytes);
        const QString text = refusal(path);
        const QString whole =
            QStringLiteral("Wzór jest zbyt złożony, by go narysować (%1: %2).").arg(QLatin1String(c.name), c.reason);
#ifdef LAUREX_SANITIZED
        // The sanitizers cannot bound the child's address space; their own limits may end it first.
        EXPECT_TRUE(text.startsWith(whole.left(whole.indexOf(u':') + 2)) && text.endsWith(QStringLiteral(").")))
            << text.toStdString();
#else
        EXPECT_EQ(text, whole);
#endif
        EXPECT_EQ(refusal(path), text) << "the verdict is kept";
    }
    EXPECT_LT(peakMegabytes() - before, 200);
}

// A million shapes is heavy but honest work: drawn, or refused, never more.
TEST_F(Designs, AMillionShapesStayWithinTheBudget) {
    const long before = peakMegabytes();
    const QString text = refusal(write(QStringLiteral("ksztalty.svg"), designfiles::svgOfShapes(1'000'000)));
    EXPECT_TRUE(text == QStringLiteral("(drawn)") ||
                text.startsWith(QStringLiteral("Wzór jest zbyt złożony, by go narysować (ksztalty.svg: ")))
        << text.toStdString();
    EXPECT_LT(peakMegabytes() - before, 1024);
}

// An A4 page scanned at 600 dpi is more than Qt reads by default.
TEST_F(Designs, AnA4ScanAt600DpiIsReadAndDrawn) {
    for (const char* format : {"png", "jpg"}) {
        SCOPED_TRACE(format);
        const auto picture = Picture::load(
            write(QStringLiteral("skan.") + QLatin1String(format), designfiles::raster(format, {4961, 7016})));
        EXPECT_EQ(picture->naturalSize().size, QSizeF(4961, 7016));
        QImage page(210, 297, QImage::Format_RGB32);
        page.fill(Qt::blue);
        {
            QPainter painter(&page);
            picture->draw(painter, QRectF(0, 0, 210, 297));
        }
        // JPEG's colours are a step off.
        const QRgb red = page.pixel(50, 70), white = page.pixel(160, 220);
        EXPECT_TRUE(qRed(red) > 240 && qGreen(red) < 16 && qBlue(red) < 16) << std::hex << red;
        EXPECT_TRUE(qRed(white) > 240 && qGreen(white) > 240 && qBlue(white) > 240) << std::hex << white;
    }
    // Too large is said as such, not as damage.
    EXPECT_EQ(refusal(write(QStringLiteral("wielki.png"), designfiles::pngClaiming(30'001, 100))),
              QStringLiteral("Nie można wczytać obrazu wielki.png: obraz ma za duże wymiary."));
}

// Opens without a password, but its owner forbade printing.
TEST_F(Designs, APdfThatForbidsPrintingIsRefusedThoughItOpens) {
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        GTEST_SKIP() << "qpdf is not installed: the no-print PDF is not made";
    const QString open = write(QStringLiteral("otwarty.pdf"), designfiles::pdf());
    const QString locked = dir_.filePath(QStringLiteral("bez_druku.pdf"));
    ASSERT_EQ(QProcess::execute(qpdf, {"--encrypt", "", "wlasciciel", "256", "--print=none", "--", open, locked}), 0);
    EXPECT_EQ(refusal(locked), QStringLiteral("Nie można wczytać obrazu bez_druku.pdf: plik PDF jest zaszyfrowany "
                                              "(chroniony hasłem albo bez zgody na drukowanie)."));
    EXPECT_EQ(refusal(open), QStringLiteral("(drawn)"));
}
