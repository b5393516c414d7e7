// Opening a note whose text is one long line: the editor must stay responsive.
#include "notes/model/czcionki/fontsettings.h"
#include "notes/ui/logowania/tlogowania_f.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

void OpenOneLineNote(benchmark::State& state) {
    ProgramFolder folder{{QStringLiteral("Notatki"), QStringLiteral("FONT")}};
    // The benchmark's argument is the note's length in bytes.
    folder.write("Notatki/000_notatki.dat", QByteArray(state.range(0), 'x'));
    ScriptedPlatform platform;
    FontSettings fonts;
    Tlogowania_f editor(platform, fonts);
    editor.setNote(QStringLiteral("\\Notatki\\000_notatki.dat"), QStringLiteral("000 Dom"));
    editor.show();
    for (auto _ : state) {
        // FormCreate runs again on the same shown editor each round, so building and first showing
        // it stay untimed; the event pass then counts what the call left queued.
        editor.FormCreate();
        QCoreApplication::processEvents();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
// Lengths grow fourfold: 16 KiB, 64 KiB, 256 KiB and 1 MiB.
BENCHMARK(OpenOneLineNote)->RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
