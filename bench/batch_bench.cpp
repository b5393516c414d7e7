// A class of diplomas to one 600 dpi PDF on one of our templates, and a long class
// list loaded into the list window: a teacher waits for neither. Pages are streamed,
// so memory stays flat however long the list. And a school's own design: a
// 20-page PDF taken into the catalogue and a class printed on it.
#include "benchclass.h"
#include "laurex/model/dyplom/designimport.h"
#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/model/wydruk/diplomabatch.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/model/picture/picture.h"
#include "templategenerator.h"
#include "tests/support/designfiles.h"
#include "tests/support/scriptedplatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>

namespace {

using benchclass::classDiploma;
using benchclass::classList;

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key) {
        if (key == "VmRSS:") {
            status >> value;
            return value;
        }
    }
    return 0;
}

void ClassToPdf(benchmark::State& state) {
    QTemporaryDir dir;
    templategenerator::writeCatalogue(dir.path());
    const auto picture = Picture::load(dir.filePath("BDR_0002.wmf"));
    const DiplomaBatch batch{classDiploma(), picture.get(), classList(static_cast<int>(state.range(0))), 0};
    long growth = 0;
    for (auto _ : state) {
        const long before = residentKb();
        diplomabatch::pdfAll(dir.filePath("klasa.pdf"), batch, [&](int, int, const BatchPage*) {
            growth = std::max(growth, residentKb() - before);
            return true;
        });
    }
    state.counters["rss_MB"] = residentKb() / 1024.0;
    state.counters["rss_growth_MB"] = growth / 1024.0;
    state.counters["pdf_MB"] = QFile(dir.filePath("klasa.pdf")).size() / 1048576.0;
}
BENCHMARK(ClassToPdf)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond);

// Read and checked, copied into Wzory, loaded from there, 30 diplomas to one PDF.
void OwnPdfDesignToClass(benchmark::State& state) {
    QTemporaryDir home;
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("Wzory"));
    const QString design = home.filePath(QStringLiteral("wzor z drukarni.pdf"));
    QFile file(design);
    file.open(QIODevice::WriteOnly);
    file.write(designfiles::pdf({210, 297}, 20));
    file.close();
    Diploma diploma = classDiploma();
    const NameList list = classList(30);
    for (auto _ : state) {
        const std::int32_t number = designimport::add(folder.path(), designimport::read(design));
        const QString stored = templatecatalogue::templatePath(folder.path(), number);
        const auto picture = Picture::load(stored);
        diploma.state.templateNumber = number;
        diplomabatch::pdfAll(folder.filePath(QStringLiteral("klasa.pdf")),
                             DiplomaBatch{diploma, picture.get(), list, 0},
                             [](int, int, const BatchPage*) { return true; });
        state.PauseTiming();
        QFile::remove(stored);
        state.ResumeTiming();
    }
    state.counters["pdf_MB"] = QFile(folder.filePath(QStringLiteral("klasa.pdf"))).size() / 1048576.0;
}
BENCHMARK(OwnPdfDesignToClass)->Unit(benchmark::kMillisecond);

void LongListShown(benchmark::State& state) {
    QTemporaryDir dir;
    ScriptedPlatform platform;
    Tlista_f window(
        platform, dir.path(), [] { return classDiploma(); }, [] { return nullptr; });
    window.rodzaj->setCurrentIndex(1);
    QString text = QStringLiteral("Nazwisko;Klasa\n");
    for (const QStringList& row : classList(2000).rows)
        text += row.join(u';') + u'\n';
    window.show();
    for (auto _ : state) {
        window.lista->clear();
        window.lista->setPlainText(text);
        window.tabela->viewport()->grab();
    }
}
BENCHMARK(LongListShown)->Unit(benchmark::kMillisecond);

}  // namespace
