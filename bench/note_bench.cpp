// Opening a note whose text is one long line: the editor must stay responsive.
#include "czcionki/fontsettings.h"
#include "logowania/tlogowania_f.h"
#include "programfolder.h"
#include "scriptedplatform.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void OpenOneLineNote(benchmark::State& state) {
    ProgramFolder folder{{QStringLiteral("Notatki"), QStringLiteral("FONT")}};
    folder.write("Notatki/000_notatki.dat", QByteArray(state.range(0), 'x'));
    ScriptedPlatform platform;
    FontSettings fonts;
    Tlogowania_f editor(platform, fonts);
    editor.setNote(QStringLiteral("\\Notatki\\000_notatki.dat"), QStringLiteral("000 Dom"));
    editor.show();
    for (auto _ : state) {
        editor.FormCreate();
        QCoreApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(OpenOneLineNote)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
