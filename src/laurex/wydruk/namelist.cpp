/*
 * Turns typed text or a file into a list of named columns and rows. Reading goes from size-capped
 * bytes through decoding to text, then takes the format from the file's extension and parses. A
 * table has its column names in the first row that is not blank, and its rows all end up as long
 * as the column list; the other format takes one person per line. Problems with the file's content
 * are thrown as AppError with a message for the user.
 */
#include "wydruk/namelist.h"

#include "files/ioerror.h"
#include "files/readwhole.h"
#include "text/cp1250.h"

#include <QFileInfo>
#include <QStringConverter>
#include <QStringDecoder>

#include <array>

namespace namelist {
namespace {

// A class register is a few kilobytes; anything far larger was picked by mistake.
constexpr qint64 largestFile = 16 * 1024 * 1024;

// A single zero byte decides. Other control characters may make up one percent, rounded down: 250
// bytes allow 2 of them, and fewer than 100 bytes allow none.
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
    // Stays null when the row holds no candidate; splitTable then makes each line a single field.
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

// A line break inside quotes does not end the header row. A doubled quote toggles twice and so
// changes nothing.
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

// Fields as written: quotes may hold separators, line breaks and doubled quotes.
std::vector<QStringList> splitTable(QStringView text, QChar separator) {
    std::vector<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    const auto endRow = [&] {
        // Trims quoted values as well, so spaces just inside the quotes are lost.
        row.append(field.trimmed());
        field.clear();
        rows.push_back(std::move(row));
        row = {};
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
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
            row.append(field.trimmed());
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            endRow();
        } else {
            field.append(c);
        }
    }
    // Text without a final line break leaves its last row open. After a final break both are
    // empty, and no extra row is added.
    if (!field.isEmpty() || !row.isEmpty())
        endRow();
    return rows;
}

bool blank(const QStringList& row) {
    for (const QString& value : row)
        if (!value.isEmpty())
            return false;
    return true;
}

QString unnamedColumn(qsizetype index) { return QStringLiteral("Kolumna %1").arg(index + 1); }

NameList table(QStringView text) {
    std::vector<QStringList> rows = splitTable(text, separatorOf(firstLine(text)));
    // Done before the header is taken, so blank lines above it are skipped; a row of separators
    // alone, such as ";;", counts as blank too.
    std::erase_if(rows, blank);
    NameList list;
    if (rows.empty())
        return list;
    list.columns = rows.front();
    for (qsizetype i = 0; i < list.columns.size(); ++i)
        if (list.columns[i].isEmpty())
            list.columns[i] = unnamedColumn(i);
    for (auto row = rows.begin() + 1; row != rows.end(); ++row) {
        // A row longer than the header adds columns: two names and a row of four values give
        // "Kolumna 3" and "Kolumna 4".
        while (list.columns.size() < row->size())
            list.columns.append(unnamedColumn(list.columns.size()));
        list.rows.push_back(std::move(*row));
    }
    // A second pass, because the column count is final only after the last row.
    for (QStringList& row : list.rows)
        row.resize(list.columns.size());
    return list;
}

NameList lines(QStringView text) {
    NameList list;
    list.columns = QStringList{linesColumn()};
    qsizetype start = 0;
    // Goes one step past the end to take a last line without a break. The empty piece between CR
    // and LF is dropped like a blank line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'\n' && text[i] != u'\r')
            continue;
        const QString name = text.sliced(start, i - start).trimmed().toString();
        if (!name.isEmpty())
            list.rows.push_back(QStringList{name});
        start = i + 1;
    }
    return list;
}

}  // namespace

QString linesColumn() { return QStringLiteral("Osoba"); }

QString decode(const QByteArray& bytes, const QString& fileName) {
    // Comes before the binary check, since UTF-16 text is usually full of zero bytes. If decoding
    // by the mark fails, the steps below try again.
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
    // Bytes that are not valid UTF-8, such as a lone 0xB9, are taken as cp1250, where that byte is
    // "ą".
    return utf8.hasError() ? cp1250::decode(bytes) : text;
}

NameList parse(const QString& text, Format format) { return format == Format::Table ? table(text) : lines(text); }

Format formatOf(const QString& fileName) {
    return fileName.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive) ? Format::Table : Format::Lines;
}

ListFile read(const QString& path) {
    QByteArray bytes;
    try {
        bytes = files::readWhole(path, largestFile);
    } catch (const files::FileTooLarge&) {
        throw AppError(QStringLiteral("Plik „%1” jest zbyt duży jak na listę osób.").arg(QFileInfo(path).fileName()));
    }
    ListFile read{decode(bytes, path), formatOf(path), {}};
    read.list = parse(read.text, read.format);
    // A table with nothing but its header row is refused here too.
    if (read.list.rows.empty())
        throw AppError(QStringLiteral("Plik „%1” nie zawiera żadnej osoby.").arg(QFileInfo(path).fileName()));
    return read;
}

}  // namespace namelist
