// Peak memory of reading a class list and of showing it in the list window,
// against the file's size: a list with a ragged first row must cost memory in
// proportion to its bytes, not rows times the widest row.
#include "archiwizator/model/zipfile.h"
#include "laurex/model/classlist/namelist.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/model/core/apperror.h"
#include "tests/support/scriptedplatform.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

long statusKb(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = 0;
    while (status >> key)
        if (key == field && status >> value)
            return value;
    return 0;
}

// Starts a new high-water mark of resident memory; false where the kernel does not let us.
bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}

// Peak resident growth, in KB, while `work` runs.
template <typename Work>
long peakGrowthKb(Work&& work) {
    // Freed memory goes back to the system first, so what runs before does not hide
    // what this work takes.
    malloc_trim(0);
    resetPeak();
    const long before = statusKb("VmRSS:");
    work();
    return statusKb("VmHWM:") - before;
}

// A first row with `separators` separators, then `rows` rows of one letter: the
// shape that once padded every row to the widest, and the most rows per byte.
QByteArray raggedList(int separators, int rows) {
    QByteArray bytes = "Nazwisko" + QByteArray(separators, ';') + '\n';
    for (int i = 0; i < rows; ++i)
        bytes += "a\n";
    return bytes;
}

void ClassListPeakMemory(benchmark::State& state) {
    if (!resetPeak()) {
        state.SkipWithError("/proc/self/clear_refs cannot be written: no peak to measure");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("klasa.csv");
    const QByteArray bytes = raggedList(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the list");
        return;
    }
    file.close();
    ScriptedPlatform platform;
    long readKb = 0;
    long windowKb = 0;
    for (auto _ : state) {
        QString text;
        readKb = peakGrowthKb([&] {
            try {
                text = namelist::read(path).text;
            } catch (const AppError&) {
                text = QString::fromUtf8(bytes);  // refused: the window shows why
            }
        });
        windowKb = peakGrowthKb([&] {
            Tlista_f window(
                platform, dir.path(), [] { return Diploma{}; }, [] { return nullptr; });
            window.rodzaj->setCurrentIndex(1);
            window.lista->setPlainText(text);
        });
    }
    const double fileKb = bytes.size() / 1024.0;
    state.counters["file_KB"] = fileKb;
    state.counters["read_peak_MB"] = readKb / 1024.0;
    state.counters["window_peak_MB"] = windowKb / 1024.0;
    state.counters["read_peak_per_file_byte"] = readKb / fileKb;
    state.counters["window_peak_per_file_byte"] = windowKb / fileKb;
}
// {separators in the first row, rows}: the refused 140 KB list, the widest list
// taken, and lists of growing length.
BENCHMARK(ClassListPeakMemory)
    ->Args({100000, 20000})
    ->Args({999, 20000})
    ->Args({1, 1000})
    ->Args({1, 20000})
    ->Args({1, 200000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// An .xlsx of `rows` rows of three inline strings; with `bomb`, one part of that
// many megabytes of spaces instead.
bool writeWorkbook(const QString& path, int rows, qint64 bomb) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    QByteArray sheet = "<worksheet><sheetData>";
    for (int row = 0; row < rows; ++row)
        sheet += "<row><c t=\"inlineStr\"><is><t>Uczennica " + QByteArray::number(row) +
                 "</t></is></c><c t=\"inlineStr\"><is><t>3a</t></is></c><c><v>4.75</v></c></row>";
    sheet += "</sheetData></worksheet>";
    {
        ZipWriter zip(fd, path);
        const auto part = [&](const QString& name, const QByteArray& bytes) {
            zip.beginFile(name, bytes.size(), QDateTime::currentDateTime());
            zip.write(bytes.constData(), bytes.size());
        };
        part("xl/workbook.xml", "<workbook><sheets><sheet name=\"A\" id=\"r\"/></sheets></workbook>");
        part("xl/_rels/workbook.xml.rels", "<Relationships><Relationship Id=\"r\" Target=\"s.xml\"/></Relationships>");
        if (bomb > 0) {
            const QByteArray spaces(1024 * 1024, ' ');
            zip.beginFile("xl/s.xml", bomb * spaces.size(), QDateTime::currentDateTime());
            for (qint64 i = 0; i < bomb; ++i)
                zip.write(spaces.constData(), spaces.size());
        } else {
            part("xl/s.xml", sheet);
        }
        zip.close();
    }
    ::close(fd);
    return true;
}

// Peak memory of reading a workbook against its size: lists of growing length, and a
// ZIP bomb that stops at the caps however far it would inflate.
void WorkbookPeakMemory(benchmark::State& state) {
    if (!resetPeak()) {
        state.SkipWithError("/proc/self/clear_refs cannot be written: no peak to measure");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath("klasa.xlsx");
    if (!writeWorkbook(path, static_cast<int>(state.range(0)), state.range(1))) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    long readKb = 0;
    for (auto _ : state)
        readKb = peakGrowthKb([&] {
            try {
                namelist::read(path);
            } catch (const AppError&) {
                // refused: what matters is what refusing took
            }
        });
    const double fileKb = QFileInfo(path).size() / 1024.0;
    state.counters["file_KB"] = fileKb;
    state.counters["read_peak_MB"] = readKb / 1024.0;
    state.counters["read_peak_per_file_byte"] = readKb / fileKb;
}
// {rows, megabytes of a bomb part}
BENCHMARK(WorkbookPeakMemory)
    ->Args({1000, 0})
    ->Args({20000, 0})
    ->Args({80000, 0})
    ->Args({0, 1024})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
