// CPU time and peak memory of reading workbooks made to cost: counts past any number,
// one long number format shared by every cell, many declared columns under many
// empty cells. The work must follow the cells a sheet really holds.
#include "laurex/model/classlist/namelist.h"
#include "shared/model/core/apperror.h"
#include "tests/laurex/model/classlist/workbookbytes.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <ctime>

namespace {

// "[Red]" has five characters, so the loop stops after 2000 of them at exactly 10000; the closing
// "0.00" makes the code 10004 long.
QByteArray repeatedCode() {
    QByteArray code;
    while (code.size() < 10000)
        code += "[Red]";
    return code + "0.00";
}

// 250,000 number cells sharing one format of 10,000 characters.
QByteArray sharedLongFormat() {
    QByteArray sheet = "<row>" + inlineCell("A1", "Nazwisko") + inlineCell("B1", "Ocena") + "</row>";
    // Rows 2 to 125000 hold two number cells each. Their s="1" picks the second xf of the style
    // sheet, counted from zero, which points to format 164, the long code. A reader that works
    // through the code anew for each cell pays for its length some 250,000 times.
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
    // Multiplying by 7919 gives every column a style name of its own (s0, s7919, s15838), so no
    // two declarations are alike. At 100000 columns the product stays below 792 million and fits
    // an int.
    QByteArray declared;
    for (int column = 0; column < columns; ++column)
        declared +=
            "<table:table-column table:default-cell-style-name=\"s" + QByteArray::number(column * 7919) + "\"/>";
    // Each empty cell is written out rather than given as a repeat count, so the file itself grows
    // with the cells.
    QByteArray empty;
    for (int cell = 0; cell < cells; ++cell)
        empty += "<table:table-cell/>";
    return ods(declared + odsHeader + "<table:table-row>" + odsCell("Anna") + odsCell("3a") + empty +
               "</table:table-row>");
}

// The count is the largest signed 64-bit number. The cell with "Anna" comes after it, so a reader
// that adds the count to its column position as it stands would overflow.
QByteArray pastAnyNumber() {
    return ods(odsHeader +
               "<table:table-row><table:table-cell table:number-columns-repeated=\"9223372036854775807\"/>" +
               odsCell("Anna") + "</table:table-row>");
}

// Number parsers such as strtod accept these three words, so a cell can yield a value that is no
// finite number although parsing succeeded.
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

// The argument picks both the file name and the bytes. A new case needs an entry in names, a
// branch at the same index in the switch and a wider DenseRange; index 4 falls to the default
// branch.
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
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromUtf8(names[which]));
    QFile file(path);
    // A short write counts as a failure too, so a truncated workbook is never measured.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the workbook");
        return;
    }
    // Closing flushes what is still buffered, so the read below finds the whole file.
    file.close();
    double cpu = 0;
    bool refused = false;
    for (auto _ : state) {
        const double start = cpuSeconds();
        try {
            namelist::read(path);
        } catch (const AppError&) {
            // A refusal is a valid result: it is reported as a counter, and the CPU spent on
            // reaching it still counts.
            refused = true;
        }
        cpu = cpuSeconds() - start;
    }
    // This peak covers the process since its start, including the building of the workbook and any
    // case run before. It never falls, so a small case run after a large one shows at least the
    // large one's peak.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.SetLabel(names[which]);
    state.counters["file_KB"] = bytes.size() / 1024.0;
    state.counters["cpu_s"] = cpu;
    state.counters["refused"] = refused ? 1 : 0;
    state.counters["process_peak_MB"] = usage.ru_maxrss / 1024.0;
}
BENCHMARK(HostileWorkbook)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
