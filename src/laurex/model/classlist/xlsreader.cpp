#include "laurex/model/classlist/cellformat.h"
#include "laurex/model/classlist/workbook.h"

#include <QDataStream>
#include <QFile>

#include <freexl.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <string>

namespace workbook {
namespace {

using namespace Qt::StringLiterals;

// The library allocates every cell each sheet claims as it opens the file, so a few
// kilobytes may claim gigabytes. It runs in a child process whose memory may grow
// by this much; a class list needs a fraction of it.
constexpr rlim_t mostLibraryMemory = 96 * 1024 * 1024;
// A library caught in a loop would hold the window that waits for it; a list of
// any size is read in well under a second.
constexpr rlim_t mostLibrarySeconds = 20;
// What the child hands back: far more than any list's cells.
constexpr qint64 mostResult = 64 * 1024 * 1024;

enum Outcome { Read = 0, Unreadable = 2, Encrypted = 3, NoSheets = 4 };

struct Cell {
    quint32 row;
    quint16 column;
    QString value;
};

struct Content {
    QStringList sheets;
    std::vector<std::vector<Cell>> cells;
};

// "2012-03-12 10:30:00" as "12.03.2012 10:30:00".
QString polishDate(const QString& iso) {
    const QStringList parts = iso.left(10).split(u'-');
    if (parts.size() != 3)
        return iso;
    return parts[2] + u'.' + parts[1] + u'.' + parts[0] + iso.mid(10);
}

// The library tells the kind of value but not its number format: numbers show in
// their shortest form, dates as DD.MM.YYYY.
QString value(const FreeXL_CellValue& cell) {
    switch (cell.type) {
    case FREEXL_CELL_INT: return QString::number(cell.value.int_value);
    case FREEXL_CELL_DOUBLE: return cellformat::general(cell.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return QString::fromUtf8(cell.value.text_value);
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME: return polishDate(QString::fromUtf8(cell.value.text_value));
    case FREEXL_CELL_TIME: return QString::fromUtf8(cell.value.text_value);
    default: return {};
    }
}

// In the child: every sheet's filled cells, streamed to `out`.
Outcome readAll(const QByteArray& path, QDataStream& out) {
    const void* handle = nullptr;
    struct Closing {
        const void*& handle;
        ~Closing() { freexl_close(handle); }
    } closing{handle};
    if (freexl_open(path.constData(), &handle) != FREEXL_OK)
        return Unreadable;
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED)
        return Encrypted;
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count > 0xFFFF)
        return Unreadable;
    if (count == 0)
        return NoSheets;
    for (unsigned short sheet = 0; sheet < count; ++sheet) {
        const char* name = nullptr;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_get_worksheet_name(handle, sheet, &name) != FREEXL_OK || !name ||
            freexl_select_active_worksheet(handle, sheet) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK)
            return Unreadable;
        out << true << QString::fromUtf8(name);
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, row, column, &cell) != FREEXL_OK)
                    return Unreadable;
                const QString shown = value(cell);
                if (!shown.trimmed().isEmpty())
                    out << false << static_cast<quint32>(row) << static_cast<quint16>(column) << shown;
            }
    }
    return Read;
}

rlim_t virtualMemory() {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key)
        if (key == "VmSize:" && status >> kb)
            return static_cast<rlim_t>(kb) * 1024;
    return 0;
}

[[noreturn]] void runChild(int pipe, const QByteArray& path) {
    const rlimit cpu{mostLibrarySeconds, mostLibrarySeconds};
    setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__)
    if (const rlim_t now = virtualMemory()) {
        const rlimit cap{now + mostLibraryMemory, now + mostLibraryMemory};
        setrlimit(RLIMIT_AS, &cap);
    }
#endif
    QByteArray bytes;
    Outcome outcome = Unreadable;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        outcome = readAll(path, out);
    }
    for (qsizetype written = 0; outcome == Read && written < bytes.size();) {
        const ssize_t now = ::write(pipe, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (now <= 0)
            _exit(Unreadable);
        written += now;
    }
    _exit(outcome);
}

// Past its memory cap the library fails as it does on a damaged file.
[[noreturn]] void unreadable() {
    throw BadWorkbook(
        u"plik jest uszkodzony, nie jest skoroszytem Excela 97–2003 albo opisuje arkusze większe niż jakakolwiek "
        u"lista osób."_s);
}

Content readInChild(const QString& path) {
    int ends[2];
    if (pipe(ends) != 0)
        unreadable();
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        runChild(ends[1], name);
    }
    ::close(ends[1]);
    QByteArray bytes;
    char buffer[65536];
    ssize_t got = 0;
    while (child > 0 && (got = ::read(ends[0], buffer, sizeof buffer)) != 0) {
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0 || bytes.size() + got > mostResult)
            break;
        bytes.append(buffer, got);
    }
    ::close(ends[0]);
    int status = 0;
    while (child > 0 && waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (child <= 0 || !WIFEXITED(status) || got != 0)
        unreadable();
    switch (WEXITSTATUS(status)) {
    case Read: break;
    case Encrypted: throw BadWorkbook(u"plik jest zaszyfrowany hasłem; zapisz go bez hasła."_s);
    case NoSheets: throw BadWorkbook(u"skoroszyt nie ma żadnego arkusza."_s);
    default: unreadable();
    }
    Content content;
    QDataStream in(bytes);
    while (!in.atEnd()) {
        bool sheet = false;
        in >> sheet;
        if (sheet) {
            content.sheets.append(QString());
            in >> content.sheets.back();
            content.cells.emplace_back();
        } else if (!content.cells.empty()) {
            Cell cell;
            in >> cell.row >> cell.column >> cell.value;
            content.cells.back().push_back(std::move(cell));
        }
        if (in.status() != QDataStream::Ok)
            unreadable();
    }
    if (content.sheets.isEmpty())
        throw BadWorkbook(u"skoroszyt nie ma żadnego arkusza."_s);
    return content;
}

class XlsReader final : public Reader {
public:
    explicit XlsReader(const QString& path) : content_(readInChild(path)) {}

    QStringList sheets() const override { return content_.sheets; }

    void read(int sheet, SheetCells& cells) const override {
        for (const Cell& cell : content_.cells.at(static_cast<std::size_t>(sheet)))
            cells.set(cell.row, cell.column, cell.value);
    }

private:
    Content content_;
};

}  // namespace

std::unique_ptr<Reader> openXls(const QString& path) { return std::make_unique<XlsReader>(path); }

}  // namespace workbook
