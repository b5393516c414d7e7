#include "laurex/model/classlist/namelist.h"

#include "laurex/model/classlist/compoundfile.h"
#include "laurex/model/classlist/workbook.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/text/cp1250.h"

#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <array>

namespace namelist {
namespace {

// A class register is a few kilobytes and a whole school's list some hundred; anything
// far larger was picked by mistake, and the list window holds many times its size.
constexpr qint64 largestFile = 2 * 1024 * 1024;
// Workbooks pack their text, and may carry pictures or other sheets besides.
constexpr qint64 largestWorkbook = 16 * 1024 * 1024;

bool looksBinary(const QByteArray& bytes) {
    int controls = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0)
            return true;
        if (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f')
            ++controls;
    }
    return controls > bytes.size() / 100;
}

QChar separatorOf(QStringView firstRow) {
    // Ties go to the semicolon, what Polish spreadsheets write.
    const std::array<QChar, 3> candidates{u';', u'\t', u','};
    QChar best;
    qsizetype bestCount = 0;
    for (const QChar candidate : candidates) {
        qsizetype count = 0;
        bool quoted = false;
        for (const QChar c : firstRow) {
            if (c == u'"')
                quoted = !quoted;
            else if (c == candidate && !quoted)
                ++count;
        }
        if (count > bestCount) {
            best = candidate;
            bestCount = count;
        }
    }
    return best;
}

QStringView firstLine(QStringView text) {
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'"')
            quoted = !quoted;
        else if (!quoted && (text[i] == u'\n' || text[i] == u'\r'))
            return text.first(i);
    }
    return text;
}

bool blank(const QStringList& row) {
    for (const QString& value : row)
        if (!value.isEmpty())
            return false;
    return true;
}

QString unnamedColumn(qsizetype index) { return QStringLiteral("Kolumna %1").arg(index + 1); }

// Rows go straight into the list as they are split, so no more than one row is
// ever held twice.
class TableBuilder {
public:
    void addValue(QStringView value) {
        if (row_.size() == mostColumns)
            throw AppError(
                QStringLiteral("Wiersz %1 ma ponad %2 kolumn: to nie jest lista osób.").arg(line_).arg(mostColumns));
        row_.append(value.trimmed().toString());
    }
    void endRow(qsizetype nextLine) {
        if (!blank(row_)) {
            if (list_.columns.isEmpty()) {
                list_.columns = row_;
                for (qsizetype i = 0; i < list_.columns.size(); ++i)
                    if (list_.columns[i].isEmpty())
                        list_.columns[i] = unnamedColumn(i);
            } else {
                while (list_.columns.size() < row_.size())
                    list_.columns.append(unnamedColumn(list_.columns.size()));
                list_.rows.push_back(row_);
            }
        }
        row_.clear();
        line_ = nextLine;
    }
    NameList take() {
        list_.rows.squeeze();
        return std::move(list_);
    }

private:
    NameList list_;
    QStringList row_;
    qsizetype line_ = 1;
};

// Fields as written: quotes may hold separators, line breaks and doubled quotes.
NameList table(QStringView text) {
    const QChar separator = separatorOf(firstLine(text));
    TableBuilder table;
    qsizetype line = 1;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            ++line;
        if (quoted) {
            if (c != u'"')
                field.append(c);
            else if (i + 1 < text.size() && text[i + 1] == u'"')
                field.append(text[++i]);
            else
                quoted = false;
        } else if (c == u'"' && field.trimmed().isEmpty()) {
            // A quote opens a quoted field only at its start; elsewhere it is text.
            field.clear();
            quoted = true;
        } else if (!separator.isNull() && c == separator) {
            table.addValue(field);
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++line, ++i;
            else if (c == u'\r')
                ++line;
            table.addValue(field);
            field.clear();
            table.endRow(line);
        } else {
            field.append(c);
        }
    }
    table.addValue(field);
    table.endRow(line);
    return table.take();
}

NameList lines(QStringView text) {
    NameList list;
    list.columns = QStringList{linesColumn()};
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        const QString name = text.sliced(start, i - start).trimmed().toString();
        if (!name.isEmpty())
            list.rows.push_back(QStringList{name});
        start = i + 1;
    }
    list.rows.squeeze();
    return list;
}

bool isWorkbookName(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("xlsx") || suffix == QLatin1String("ods") || suffix == QLatin1String("xls");
}

// The sheet `sheet` (the first when none is named) of an open workbook as a table.
ListFile sheetOf(std::shared_ptr<const workbook::Reader> reader, const QString& path, const QString& sheet) {
    ListFile read{{}, Format::Table, {}, reader->sheets(), sheet.isNull() ? reader->sheets().value(0) : sheet, reader};
    const qsizetype index = read.sheets.indexOf(read.sheet);
    if (index < 0)
        throw UnknownSheet(QStringLiteral("W skoroszycie „%1” nie ma arkusza „%2”. Arkusze: %3.")
                               .arg(QFileInfo(path).fileName(), sheet, read.sheets.join(QStringLiteral(", "))));
    SheetCells cells;
    reader->read(static_cast<int>(index), cells);
    read.text = workbook::asText(cells.table());
    read.list = parse(read.text, Format::Table);
    return read;
}

// A workbook's refusal, naming the file.
template <class Read>
ListFile fromWorkbook(const QString& path, Read read) {
    try {
        return read();
    } catch (const BadWorkbook& e) {
        throw AppError(
            QStringLiteral("Skoroszyt „%1” nie został wczytany: %2").arg(QFileInfo(path).fileName(), e.text()));
    }
}

void requirePeople(const ListFile& read, const QString& path) {
    if (read.list.rows.empty())
        throw AppError(QStringLiteral("Plik „%1” nie zawiera żadnej osoby.").arg(QFileInfo(path).fileName()));
}

}  // namespace

QString linesColumn() { return QStringLiteral("Osoba"); }

QString decode(const QByteArray& bytes, const QString& fileName) {
    if (const auto bom = QStringConverter::encodingForData(bytes)) {
        QStringDecoder decoder(*bom);
        const QString text = decoder.decode(bytes);
        if (!decoder.hasError())
            return text;
    }
    if (looksBinary(bytes))
        throw AppError(QStringLiteral("Plik „%1” nie jest listą osób: zawiera dane binarne, a nie tekst.")
                           .arg(QFileInfo(fileName).fileName()));
    QStringDecoder utf8(QStringConverter::Utf8);
    const QString text = utf8.decode(bytes);
    return utf8.hasError() ? cp1250::decode(bytes) : text;
}

Kind kindOf(const QByteArray& bytes, const QString& path) {
    if (bytes.startsWith("PK\x03\x04"))
        return Kind::ZippedWorkbook;
    if (compoundfile::looksLike(bytes))
        return Kind::Xls;
    return isWorkbookName(path) && looksBinary(bytes) ? Kind::DamagedWorkbook : Kind::Text;
}

NameList parse(const QString& text, Format format) { return format == Format::Table ? table(text) : lines(text); }

Format formatOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? Format::Table : Format::Lines;
}

ListFile read(const QString& path, const QString& sheet) {
    const QString name = QFileInfo(path).fileName();
    QByteArray bytes;
    try {
        bytes = files::readWhole(path, largestWorkbook);
    } catch (const files::FileTooLarge&) {
        throw AppError(QStringLiteral("Plik „%1” jest zbyt duży jak na listę osób.").arg(name));
    }
    const Kind kind = kindOf(bytes, path);
    ListFile read;
    if (kind == Kind::ZippedWorkbook || kind == Kind::Xls) {
        read = fromWorkbook(path, [&] {
            return sheetOf(kind == Kind::Xls ? workbook::openXls(bytes) : workbook::openZipped(bytes), path, sheet);
        });
    } else {
        if (!sheet.isNull())
            throw UnknownSheet(
                QStringLiteral("Plik „%1” nie jest skoroszytem, więc nie ma arkusza „%2”.").arg(name, sheet));
        if (bytes.size() > largestFile)
            throw AppError(QStringLiteral("Plik „%1” jest zbyt duży jak na listę osób.").arg(name));
        if (kind == Kind::DamagedWorkbook)
            throw AppError(QStringLiteral("Plik „%1” nie jest skoroszytem (.xlsx, .ods ani .xls), który da się "
                                          "odczytać: jest uszkodzony albo to inny rodzaj pliku.")
                               .arg(name));
        read.text = decode(bytes, path);
        read.format = formatOf(path);
        read.list = parse(read.text, read.format);
    }
    requirePeople(read, path);
    return read;
}

ListFile readSheet(const ListFile& opened, const QString& path, const QString& sheet) {
    ListFile read = fromWorkbook(path, [&] { return sheetOf(opened.workbook, path, sheet); });
    requirePeople(read, path);
    return read;
}

}  // namespace namelist
