// Paging through our templates and printing a diploma onto a 600 dpi PDF page:
// both must stay quick on an ordinary desktop.
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/ui/dyplom/picturebox.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/model/picture/picture.h"
#include "shared/ui/drukarka/qprinterdevice.h"
#include "templategenerator.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>

#include <benchmark/benchmark.h>

namespace {

void PageThroughTemplates(benchmark::State& state) {
    ProgramFolder folder;
    // The catalogue is on disk before the form is built, and both happen outside the timed loop.
    templategenerator::writeCatalogue(folder.file("Wzory"));
    ScriptedPlatform platform;
    TForm1 form(platform);
    int step = 1;
    for (auto _ : state) {
        // The direction turns only at the ends and is kept in between: from template 1 the clicks
        // go to SpeedButton2 until number 6 is reached, then to SpeedButton1 until it is 1 again.
        if (form.diploma.templateNumber == 6)
            step = -1;
        else if (form.diploma.templateNumber == 1)
            step = 1;
        (step > 0 ? form.SpeedButton2 : form.SpeedButton1)->click();
        form.Image1->grab();  // the preview draws the new picture
    }
}
BENCHMARK(PageThroughTemplates)->Unit(benchmark::kMillisecond);

void PrintDiplomaToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    templategenerator::writeCatalogue(dir.path());
    // Loaded once and lent to every round as a plain pointer, so the timing leaves out reading the
    // template.
    const auto picture = Picture::load(dir.filePath("BDR_0002.wmf"));
    Diploma page;
    page.state.header = {{"Times New Roman", 48, 0, 1}, 80, 60};
    page.state.body = {{"Times New Roman", 26, 0, 0}, 50, 120};
    page.state.recipient = {{"Times New Roman", 26, 0, 2}, 50, 100};
    page.texts.header = QStringLiteral("Dyplom uznania");
    page.texts.recipient = QStringLiteral("Zofia Żółkiewska");
    page.texts.bodyLines = {QStringLiteral("za wzorową naukę"), QStringLiteral("i wspaniałą postawę"), {}, {}, {}, {}};
    for (auto _ : state) {
        // The device takes the printer over by move, so each round needs a new one. Setting it up
        // and tearing it down are therefore timed along with the printing, and every round writes
        // to the same file name.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setResolution(600);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(dir.filePath("dyplom.pdf"));
        QPrinterDevice device(std::move(printer));
        diplomaprint::print(device, page, picture.get());
    }
}
BENCHMARK(PrintDiplomaToPdf)->Unit(benchmark::kMillisecond);

}  // namespace
