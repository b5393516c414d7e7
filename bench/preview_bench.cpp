// The preview tick runs 100 times a second for the whole run: an idle tick must cost
// next to nothing, a keystroke one label's worth. Also the editor's start-up.
#include "laurex/ui/dyplom/tform1.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"
#include "tests/support/tinywmf.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include <benchmark/benchmark.h>

namespace {

struct Editor {
    Editor() {
        folder.write("Wzory/BDR_0001.wmf", tinyWmf());
        form = std::make_unique<TForm1>(platform);
        form->Timer1->stop();
        form->show();
        form->Timer1Timer();
        QCoreApplication::processEvents();
    }
    ProgramFolder folder;
    ScriptedPlatform platform;
    std::unique_ptr<TForm1> form;
};

void IdleTick(benchmark::State& state) {
    Editor editor;
    for (auto _ : state) {
        editor.form->Timer1Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(IdleTick);

void KeystrokeTick(benchmark::State& state) {
    Editor editor;
    int n = 0;
    for (auto _ : state) {
        editor.form->naglowek->setText(QStringLiteral("Dyplom %1").arg(++n % 100));
        editor.form->Timer1Timer();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(KeystrokeTick);

void StartUp(benchmark::State& state) {
    ProgramFolder folder;
    folder.write("Wzory/BDR_0001.wmf", tinyWmf());
    ScriptedPlatform platform;
    for (auto _ : state) {
        TForm1 form(platform);
        benchmark::DoNotOptimize(form.diploma.templateNumber);
    }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

}  // namespace
