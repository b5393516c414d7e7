// A class's shared design goes into the finished PDF by an update appended to it;
// an update that cannot go on whole leaves no PDF behind.
#include "shared/model/drukarka/pagedevice.h"
#include "shared/model/drukarka/pdffile.h"
#include "shared/model/drukarka/pdfforms.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/picture/picture.h"
#include "tests/support/smalldisk.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A page as a class in one PDF writes it: a design's stand-in beneath a line of text.
QByteArray pageOver(const QImage& standIn) {
    // The PDF is built in memory, so a test can damage its bytes before they reach a file.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.drawImage(QRectF(0, 0, 480, 640), standIn);
    painter.drawText(QPointF(100, 100), QStringLiteral("Dyplom"));
    // Ending the painter finishes the PDF, with its cross-reference and trailer; the buffer is not
    // a whole document before that.
    painter.end();
    return buffer.data();
}

// The design to be put in is a PDF of its own, handed over as bytes: one page with a red square.
QByteArray redDesign() {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    QPainter painter(&writer);
    painter.fillRect(QRect(0, 0, 200, 200), Qt::red);
    painter.end();
    return buffer.data();
}

}  // namespace

TEST(PdfForms, APageCutShortDamagedOrWithoutTheStandInIsRefusedAndEmptied) {
    const QByteArray whole = pageOver(pdfforms::standIn(0));
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", whole.left(whole.size() * 2 / 3)},
        {"shifted by bytes its cross-reference does not know", QByteArray(whole).insert(whole.size() / 2, "%%%%\n")},
        {"drawing another design's stand-in", pageOver(pdfforms::standIn(1))},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("klasa.pdf"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Written afresh for each case, since the refusal before it emptied the file.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        EXPECT_THROW(pdfforms::replaceStandIns(path, {{redDesign(), true, 0}}), IoError);
        // Emptied as well as refused: a half-updated or damaged PDF must not stay under a name the
        // user might open or print.
        EXPECT_EQ(QFileInfo(path).size(), 0);
    }
}

TEST(PdfForms, ADesignThatNoLongerFitsOnTheDiskLeavesNoPdf) {
    QTemporaryDir dir;
    SmallDisk disk(dir.path(), 128);
    if (!disk.mounted())
        GTEST_SKIP() << "SKIPPED LOUDLY: mounting a small disk needs root";
    // Noise packs to nothing smaller: the design alone is more than the disk holds,
    // the pages' texts are not.
    QImage noise(500, 500, QImage::Format_RGB32);
    // The fixed seed gives the same noise, and so the same PNG size, on every run. 500 * 500
    // pixels with three random bytes each come to about 750000 bytes that PNG cannot shrink.
    QRandomGenerator random(29);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x)
            noise.setPixel(x, y, random.generate() | 0xff000000u);
    }
    // Picture::read takes a name and the file's bytes, so the image is encoded in memory and never
    // touches the small disk.
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    ASSERT_TRUE(noise.save(&png, "PNG"));
    const auto design = Picture::read(QStringLiteral("wzor.png"), png.data());
    const QString path = dir.filePath(QStringLiteral("klasa.pdf"));
    try {
        PdfFile pdf(path, PdfFile::Design::Shared);
        PageDevice& device = pdf.device();
        device.beginDocument();
        for (int page = 0; page < 3; ++page) {
            // The first round draws on the page that beginDocument opened; newPage comes only
            // between pages, which gives three pages and no empty one.
            if (page > 0)
                device.newPage();
            // The same picture goes on every page, the case in which a class shares one design.
            device.stretchDraw(QRect(0, 0, 4000, 4000), *design);
            device.textOut(100, 100, QStringLiteral("Zofia Żak"));
        }
        device.endDocument();
        pdf.commit();
        ADD_FAILURE() << "a PDF was written onto a full disk";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.text().contains("Brak miejsca na dysku")) << error.text().toStdString();
    }
    // Hidden files are listed too, so neither the PDF nor a temporary file may be left after the
    // failure.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
}
