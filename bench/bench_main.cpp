#include <QApplication>

#include <benchmark/benchmark.h>

// The benchmarks drive real windows and printers, so they need an application.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
