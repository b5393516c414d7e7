// CPU time of opening the scheduler's window on calendars made to cost as much as a
// file under the size cap can (tests/terminy/hostilecalendars.h), and of reading them.
#include "terminy/model/icscodec.h"
#include "terminy/ui/tterminy_f.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"
#include "tests/terminy/hostilecalendars.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

// Built on the first call and kept for the life of the process, so the index a benchmark gets as
// its argument still names the same case when it runs. That first call comes from hostileCases,
// before main.
const std::vector<hostilecalendars::Case>& cases() {
    static const std::vector<hostilecalendars::Case> all = hostilecalendars::all();
    return all;
}

void CalendarRead(benchmark::State& state) {
    const hostilecalendars::Case& c = cases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.name);
    for (auto _ : state)
        benchmark::DoNotOptimize(ics::read(c.bytes).entries.size());
}

void CalendarWindow(benchmark::State& state) {
    const hostilecalendars::Case& c = cases()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(c.name);
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    folder.write(QStringLiteral("Terminarz/Moje zadania.ics"), c.bytes);
    ScriptedPlatform platform;
    for (auto _ : state) {
        // The folder is written once outside the loop. Each iteration builds the window and
        // destroys it, so both are in the measured time.
        Tterminy_f window(platform, folder.path(), QStringLiteral("Moje zadania"));
        benchmark::DoNotOptimize(window.listawpisow);
    }
}

void hostileCases(benchmark::internal::Benchmark* benchmark) {
    // Set before the first call to cases() and before any calendar is read, so local times do not
    // depend on the zone of the machine.
    setenv("TZ", "Europe/Warsaw", 1);
    tzset();
    for (std::size_t i = 0; i < cases().size(); ++i)
        benchmark->Arg(static_cast<int64_t>(i));
    // The CPU time is that of the whole process, so work on other threads counts too.
    benchmark->Unit(benchmark::kMillisecond)->Iterations(1)->MeasureProcessCPUTime();
}

}  // namespace

BENCHMARK(CalendarRead)->Apply(hostileCases);
BENCHMARK(CalendarWindow)->Apply(hostileCases);
