// Printing from the editor window: the print dialog's printer gets the editor's
// diploma, and failures are told and never leave a document open.
#include "laurex/model/dyplom/diplomaprint.h"
#include "shared/model/drukarka/drukarka.h"
#include "shared/ui/drukarka/qprinterdevice.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/poppler.h"

#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Kind = RecordingDevice::Call::Kind;

// The print dialog's choice of printing to a PDF file, with its default margins.
std::unique_ptr<QPrinterDevice> pdfPrinter(const QString& path) {
    // The device returned owns the printer. High resolution makes the pixel grid fine, so callers
    // read the resolution from the printer instead of assuming one.
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    return std::make_unique<QPrinterDevice>(std::move(printer));
}

}  // namespace

TEST(DiplomaPrintFromEditor, CancelledPrintDialogPrintsAndSaysNothing) {
    EditorFixture fx;
    TForm1& e = fx.start();
    // A null entry plays the cancelled dialog. The emptied queue afterwards proves that the button
    // did ask for a printer.
    fx.platform.printers.push_back(nullptr);
    e.SpeedButton4Click();
    EXPECT_TRUE(fx.platform.printers.empty());
    EXPECT_TRUE(fx.platform.messages.empty());
}

TEST(DiplomaPrintFromEditor, PrintsTheEditorsTextsWholeOverItsTemplate) {
    EditorFixture fx;
    TForm1& e = fx.start();
    const QString longHeader = QStringLiteral("Dyplom uznania za bardzo długi nagłówek");
    e.naglowek->setText(longHeader);
    e.Edit2->setText("druga");
    e.dla->setText("Jan Kowalski");
    e.margin_wz_l->setValue(1);
    e.margin_wz_g->setValue(-2);
    fx.tick();

    // 4960 by 7016 pixels is A4 at 600 dpi: 210 / 25.4 * 600 is about 4960. The recorder stays in
    // the test and the editor gets a separate ForwardingDevice over it, so the calls can be read
    // after the print.
    RecordingDevice printer(600, 600, 4960, 7016);
    fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(printer); });
    e.SpeedButton4Click();
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
    // ASSERT, because the lines below index into the calls and texts. Only three texts are drawn,
    // so empty fields make no call, and the order is header, body, recipient.
    ASSERT_EQ(printer.kinds(),
              (std::vector<Kind>{Kind::Begin, Kind::Picture, Kind::Text, Kind::Text, Kind::Text, Kind::End}));
    // A margin unit moves the template by 12 pixels here: 1 gives 12 to the right, and -2 gives 24
    // upwards.
    EXPECT_EQ(printer.calls[1].target, QRect(12, -24, 4960, 7014));
    const auto texts = printer.texts();
    EXPECT_EQ(texts[0].text, longHeader);
    EXPECT_EQ(texts[0].at, QPoint(1992, 1512));
    EXPECT_EQ(texts[0].font.name, "Times New Roman");
    // Negative, as in Windows fonts, where it means the character height. The header's start size
    // of 48 points gives 48 * 600 / 72 = 400 pixels.
    EXPECT_EQ(texts[0].font.height, -400);
    EXPECT_EQ(texts[1].at, QPoint(1248, 3360));  // second body line, one step of 15 mm down
    EXPECT_EQ(texts[2].at, QPoint(1248, 2496));
}

TEST(DiplomaPrintFromEditor, FailuresAreReportedAndNeverLeaveADocumentOpen) {
    struct Case {
        const char* failure;
        std::function<std::unique_ptr<PageDevice>(RecordingDevice&)> wrap;
        int dpi;
        std::vector<Kind> expected;
    };
    // A failed picture is reported, but the texts still print and the document ends normally. A
    // failed text aborts the document instead.
    const std::vector<Kind> wholePage{Kind::Begin, Kind::Text, Kind::Text, Kind::Text, Kind::End};
    const Case cases[] = {
        {"a text",
         [](RecordingDevice& r) {
             r.failText = true;
             return std::make_unique<ForwardingDevice>(r);
         },
         600,
         {Kind::Begin, Kind::Picture, Kind::Abort}},
        {"the picture", [](RecordingDevice& r) { return std::make_unique<PictureFailingDevice>(r); }, 600, wholePage},
        {"a printer under 13 dpi", [](RecordingDevice& r) { return std::make_unique<ForwardingDevice>(r); }, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failure);
        EditorFixture fx;
        TForm1& e = fx.start();
        e.naglowek->setText("Dyplom");
        e.Edit1->setText("tresc");
        e.dla->setText("Anna");
        RecordingDevice recorder(c.dpi, c.dpi, 4960, 7016);
        fx.platform.printers.push_back([&] { return c.wrap(recorder); });
        // No tick runs after the texts are set, so the print has to take them from the fields
        // itself. At 12 dpi it is refused before the document begins, hence the empty list.
        e.SpeedButton4Click();
        EXPECT_EQ(recorder.kinds(), c.expected);
        EXPECT_EQ(fx.platform.errors().size(), 1);
    }
}

// ---- Real output through the printer's PDF to a file ----

TEST(DiplomaPrintToPdf, TheEditorPrintsItsMetafileTemplate) {
    if (popplerMissing())
        GTEST_SKIP() << "pdftoppm (poppler-utils) is not installed";
    EditorFixture fx(1);
    TForm1& e = fx.start();
    ASSERT_NE(e.templatePicture(), nullptr);
    e.Edit1->setText("tresc");
    fx.tick();
    QTemporaryDir dir;
    const QString pdf = dir.filePath("dyplom.pdf");
    QPoint offset;
    int dpi = 0;
    PrinterMetrics metrics;
    // The geometry is copied out here because the device belongs to the editor once it is
    // returned.
    fx.platform.printers.push_back([&] {
        auto device = pdfPrinter(pdf);
        offset = device->printer().pageRect(QPrinter::DevicePixel).topLeft().toPoint();
        dpi = device->printer().resolution();
        metrics = PreparePrinterMetrics(*device);
        return device;
    });
    e.SpeedButton4Click();
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();

    // The template is red in its top-left quarter only.
    const QSize fitted = diplomaprint::templateSize(metrics.pageWidthPx, metrics.pageHeightPx);
    constexpr int renderDpi = 30;
    const QImage image = pdfPageImage(pdf, 1, renderDpi);
    ASSERT_FALSE(image.isNull());
    // Turns fractions of the template into a pixel of the rendered sheet. The offset is added
    // because the template starts at the printable area, while the image shows the whole sheet. At
    // 1200 dpi, 400 device pixels become 400 * 30 / 1200 = 10 image pixels.
    const auto pixel = [&](double across, double down) {
        const QPointF at =
            (QPointF(fitted.width() * across, fitted.height() * down) + QPointF(offset)) * renderDpi / dpi;
        return image.pixel(at.toPoint());
    };
    // Two points lie inside the red quarter, one to its right and one below it, so a template
    // drawn too small or turned is caught.
    EXPECT_TRUE(redPixel(pixel(0.125, 0.125)));
    EXPECT_TRUE(redPixel(pixel(0.4, 0.3)));
    EXPECT_TRUE(whitePixel(pixel(0.75, 0.25)));
    EXPECT_TRUE(whitePixel(pixel(0.25, 0.75)));
    EXPECT_TRUE(findWord(pdfWords(pdf), "tresc"));
}

TEST(DiplomaPrintToPdf, EachCopyTheDialogAsksForIsAPageOfTheFile) {
    if (popplerMissing())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed";
    EditorFixture fx(1);
    TForm1& e = fx.start();
    e.dla->setText("Kowalski");
    fx.tick();
    QTemporaryDir dir;
    for (const int copies : {1, 2, 3}) {
        SCOPED_TRACE(copies);
        const QString pdf = dir.filePath(QStringLiteral("kopie%1.pdf").arg(copies));
        fx.platform.printers.push_back([&] {
            auto device = pdfPrinter(pdf);
            device->printer().setCopyCount(copies);
            return device;
        });
        e.SpeedButton4Click();
        ASSERT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
        EXPECT_EQ(pdfPageCount(pdf), copies);
        // The page count alone would accept blank extra pages, so the recipient's name must also
        // occur once per copy.
        const std::vector<PdfWord> words = pdfWords(pdf);
        EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const PdfWord& w) { return w.text == "Kowalski"; }),
                  copies);
    }
}
