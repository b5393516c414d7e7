// A district's diplomas to one PDF on each kind of design: CPU, peak memory and
// bytes a page beyond the design. Run each case in a process of its own
// (bench/batch_figures.sh) so the peak is that case's.
#include "benchclass.h"
#include "laurex/model/wydruk/batchcommand.h"
#include "laurex/model/wydruk/diplomabatch.h"
#include "shared/model/picture/picture.h"
#include "templategenerator.h"

#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

using benchclass::classDiploma;
using benchclass::classList;

enum DesignKind { Jpeg, Metafile, OwnPdf, Svg };

// The shipped metafile drawn by Qt's writers: a vector PDF with its text as text,
// and an SVG, as a print shop or a drawing program would hand them over.
void drawMetafile(QPaintDevice& device, const Picture& metafile) {
    QPainter painter(&device);
    metafile.draw(painter, QRectF(0, 0, device.width(), device.height()));
}

QString designOfKind(const QTemporaryDir& dir, DesignKind kind) {
    templategenerator::writeCatalogue(dir.path());
    const QString wmf = dir.filePath(QStringLiteral("BDR_0001.wmf"));
    switch (kind) {
    case Jpeg: return dir.filePath(QStringLiteral("wzor 1.jpg"));
    case Metafile: return wmf;
    case OwnPdf: {
        const QString path = dir.filePath(QStringLiteral("BDR_0007.pdf"));
        QPdfWriter writer(path);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF());
        writer.setResolution(600);
        drawMetafile(writer, *Picture::load(wmf));
        return path;
    }
    case Svg: {
        const QString path = dir.filePath(QStringLiteral("BDR_0008.svg"));
        QSvgGenerator generator;
        generator.setFileName(path);
        generator.setSize(QSize(2100, 2970));
        generator.setViewBox(QRect(0, 0, 2100, 2970));
        drawMetafile(generator, *Picture::load(wmf));
        return path;
    }
    }
    return {};
}

qint64 pdfSize(const QString& path, const Picture& picture, int rows) {
    diplomabatch::pdfAll(path, DiplomaBatch{classDiploma(), &picture, classList(rows), 0},
                         [](int, int, const BatchPage*) { return true; });
    return QFile(path).size();
}

void ClassToOnePdf(benchmark::State& state) {
    const auto kind = static_cast<DesignKind>(state.range(0));
    const int rows = static_cast<int>(state.range(1));
    QTemporaryDir dir;
    const auto picture = Picture::load(designOfKind(dir, kind));
    const QString path = dir.filePath(QStringLiteral("klasa.pdf"));
    const qint64 one = pdfSize(path, *picture, 1);
    qint64 all = 0;
    for (auto _ : state)
        all = pdfSize(path, *picture, rows);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = usage.ru_maxrss / 1024.0;
    state.counters["pdf_MB"] = all / 1048576.0;
    state.counters["design_KB"] = one / 1024.0;
    state.counters["page_KB"] = (all - one) / 1024.0 / (rows - 1);
}
BENCHMARK(ClassToOnePdf)
    ->ArgNames({"design", "diplomas"})
    ->ArgsProduct({{Jpeg, Metafile, OwnPdf, Svg}, {1000, 10000}})
    ->MeasureProcessCPUTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    batchcommand::keepHeapBetweenPages();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
