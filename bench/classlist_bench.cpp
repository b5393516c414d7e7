// Peak memory of reading a class list and of showing it in the list window,
// against the file's size: a list with a ragged first row must cost memory in
// proportion to its bytes, not rows times the widest row.
#include "archiwizator/model/zipfile.h"
#include "laurex/model/classlist/namelist.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/model/core/apperror.h"
#include "tests/laurex/model/classlist/workbookbytes.h"
#include "tests/support/scriptedplatform.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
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

// CPU time and peak memory of reading workbooks made to cost: counts past any number,
// one long number format shared by every cell, many declared columns under many
// empty cells. The work must follow the cells a sheet really holds.

QByteArray repeatedCode() {
    QByteArray code;
    while (code.size() < 10000)
        code += "[Red]";
    return code + "0.00";
}

// 250,000 number cells sharing one format of 10,000 characters.
QByteArray sharedLongFormat() {
    QByteArray sheet = "<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Ocena") + "</row>";
    for (int row = 2; row <= 125000; ++row)
        sheet += "<row><c s=\"1\"><v>" + QByteArray::number(row) + "</v></c><c s=\"1\"><v>" +
                 QByteArray::number(row % 6) + "</v></c></row>";
    return zip({{"xl/workbook.xml", "<workbook " + mainNamespace +
                                        " xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                                        "relationships\"><sheets><sheet name=\"Arkusz1\" r:id=\"rId1\"/></sheets>"
                                        "</workbook>"},
                {"xl/_rels/workbook.xml.rels",
                 "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
                {"xl/styles.xml", "<styleSheet " + mainNamespace +
                                      "><numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"" + repeatedCode() +
                                      "\"/></numFmts><cellXfs count=\"2\"><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
                                      "</cellXfs></styleSheet>"},
                {"xl/worksheets/sheet1.xml",
                 "<worksheet " + mainNamespace + "><sheetData>" + sheet + "</sheetData></worksheet>"}});
}

// `columns` declared columns, then a header and a row of `cells` empty cells.
QByteArray manyColumns(int columns, int cells) {
    QByteArray declared;
    for (int column = 0; column < columns; ++column)
        declared += "<table:table-column table:style-name=\"co" + QByteArray::number(column * 7919) + "\"/>";
    QByteArray empty;
    for (int cell = 0; cell < cells; ++cell)
        empty += "<table:table-cell/>";
    return ods(declared + odsHeader + "<table:table-row>" + odsCell("Anna") + odsCell("3a") + empty +
               "</table:table-row>");
}

QByteArray pastAnyNumber() {
    return ods(odsHeader +
               "<table:table-row><table:table-cell table:number-columns-repeated=\"9223372036854775807\"/>"
               "<table:table-cell table:number-columns-repeated=\"2\"/>" +
               odsCell("Anna") + "</table:table-row>");
}

QByteArray notFinite() {
    QByteArray rows = "<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Ocena") + "</row>";
    for (const char* value : {"nan", "inf", "-inf"})
        rows += "<row>" + inlineCell("A2", "Anna") + "<c r=\"B2\" s=\"0\"><v>" + value + "</v></c></row>";
    return xlsxRows(rows);
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void HostileWorkbook(benchmark::State& state) {
    const char* const names[] = {"past-any-number.ods", "shared-long-format.xlsx", "columns-80000x80000.ods",
                                 "columns-100000x1000000.ods", "not-finite.xlsx"};
    const auto which = static_cast<std::size_t>(state.range(0));
    QByteArray bytes;
    switch (which) {
    case 0: bytes = pastAnyNumber(); break;
    case 1: bytes = sharedLongFormat(); break;
    case 2: bytes = manyColumns(80000, 80000); break;
    case 3: bytes = manyColumns(100000, 1000000); break;
    default: bytes = notFinite(); break;
    }
    if (!resetPeak()) {
        state.SkipWithError("/proc/self/clear_refs cannot be written: no peak to measure");
        return;
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(names[which]));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    file.close();
    bytes.clear();
    double cpu = 0;
    bool refused = false;
    long readKb = 0;
    for (auto _ : state)
        readKb = peakGrowthKb([&] {
            const double start = cpuSeconds();
            try {
                namelist::read(path);
            } catch (const AppError&) {
                refused = true;
            }
            cpu = cpuSeconds() - start;
        });
    state.SetLabel(names[which]);
    state.counters["file_KB"] = QFileInfo(path).size() / 1024.0;
    state.counters["cpu_s"] = cpu;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["read_peak_MB"] = readKb / 1024.0;
}
BENCHMARK(HostileWorkbook)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
