#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <utility>
#include <vector>

// Small Excel 97–2003 files built record by record, to show what a reader does with
// what no spreadsheet program writes.
namespace xlsbuilder {

inline QByteArray le16(quint32 value) {
    QByteArray out(2, '\0');
    qToLittleEndian<quint16>(static_cast<quint16>(value), out.data());
    return out;
}

inline QByteArray le32(quint32 value) {
    QByteArray out(4, '\0');
    qToLittleEndian<quint32>(value, out.data());
    return out;
}

inline QByteArray record(quint16 type, const QByteArray& data) {
    return le16(type) + le16(static_cast<quint32>(data.size())) + data;
}

// The fields every cell record starts with: row, column, format.
inline QByteArray cell(quint16 row, quint16 column, quint16 xf = 0) { return le16(row) + le16(column) + le16(xf); }

// A string of one-byte characters: count, flags, characters.
inline QByteArray text(const QByteArray& latin1) { return le16(static_cast<quint32>(latin1.size())) + '\0' + latin1; }

inline QByteArray bof(quint16 kind) { return record(0x0809, le16(0x0600) + le16(kind) + QByteArray(12, '\0')); }
inline QByteArray eof() { return record(0x000A, {}); }
inline QByteArray label(quint16 row, quint16 column, const QByteArray& latin1) {
    return record(0x0204, cell(row, column) + text(latin1));
}

inline QByteArray boundSheet(quint32 offset, const QByteArray& name) {
    return record(0x0085, le32(offset) + QByteArray(2, '\0') + char(name.size()) + '\0' + name);
}

// A workbook stream: the globals' records, then each sheet's records between its
// BOF and EOF, the sheets named in order. A record no reader knows fills it to
// 4096 bytes, so that its end is the stream's end.
inline QByteArray stream(const QByteArray& globals, const std::vector<std::pair<QByteArray, QByteArray>>& sheets) {
    const QByteArray start = bof(0x0005) + record(0x0001, QByteArray(4096, 'x')) + globals;
    qsizetype offset = start.size() + eof().size();
    for (const auto& sheet : sheets)
        offset += boundSheet(0, sheet.first).size();
    QByteArray named;
    for (const auto& sheet : sheets) {
        named += boundSheet(static_cast<quint32>(offset), sheet.first);
        offset += bof(0x0010).size() + sheet.second.size() + eof().size();
    }
    QByteArray out = start + named + eof();
    for (const auto& sheet : sheets)
        out += bof(0x0010) + sheet.second + eof();
    return out;
}

// A compound file of 512-byte sectors holding the named streams, each of at least
// 4096 bytes (shorter ones are padded) so that none lies in the small-stream area.
// The streams' sectors come first, then the allocation table, then the directory.
inline QByteArray compound(std::vector<std::pair<QString, QByteArray>> streams) {
    constexpr quint32 endOfChain = 0xFFFFFFFE;
    constexpr quint32 free = 0xFFFFFFFF;
    std::vector<quint32> table;
    QByteArray sectors;
    std::vector<std::pair<quint32, quint32>> starts;  // first sector, size
    for (auto& [name, bytes] : streams) {
        if (bytes.size() < 4096)
            bytes += QByteArray(4096 - bytes.size(), '\0');
        const quint32 first = static_cast<quint32>(table.size());
        const quint32 count = static_cast<quint32>((bytes.size() + 511) / 512);
        for (quint32 i = 0; i < count; ++i)
            table.push_back(i + 1 < count ? first + i + 1 : endOfChain);
        QByteArray padded = bytes;
        padded += QByteArray(static_cast<qsizetype>(count) * 512 - bytes.size(), '\0');
        sectors += padded;
        starts.emplace_back(first, static_cast<quint32>(bytes.size()));
    }
    const quint32 tableSector = static_cast<quint32>(table.size());
    table.push_back(0xFFFFFFFD);
    const quint32 directorySector = static_cast<quint32>(table.size());
    table.push_back(endOfChain);
    while (table.size() < 128)
        table.push_back(free);
    QByteArray tableBytes;
    for (const quint32 entry : table)
        tableBytes += le32(entry);

    const auto entry = [](const QString& name, quint8 type, quint32 right, quint32 child, quint32 start, quint32 size) {
        QByteArray out(128, '\0');
        for (qsizetype i = 0; i < name.size(); ++i)
            qToLittleEndian<quint16>(name[i].unicode(), out.data() + 2 * i);
        qToLittleEndian<quint16>(static_cast<quint16>((name.size() + 1) * 2), out.data() + 0x40);
        out[0x42] = static_cast<char>(type);
        out[0x43] = 1;  // black
        qToLittleEndian<quint32>(0xFFFFFFFF, out.data() + 0x44);
        qToLittleEndian<quint32>(right, out.data() + 0x48);
        qToLittleEndian<quint32>(child, out.data() + 0x4C);
        qToLittleEndian<quint32>(start, out.data() + 0x74);
        qToLittleEndian<quint32>(size, out.data() + 0x78);
        return out;
    };
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 0xFFFFFFFF, 1, endOfChain, 0);
    for (std::size_t i = 0; i < streams.size(); ++i)
        directory += entry(streams[i].first, 2, i + 1 < streams.size() ? static_cast<quint32>(i + 2) : 0xFFFFFFFF,
                           0xFFFFFFFF, starts[i].first, starts[i].second);
    while (directory.size() < 512) {
        QByteArray empty(128, '\0');
        qToLittleEndian<quint32>(0xFFFFFFFF, empty.data() + 0x44);
        qToLittleEndian<quint32>(0xFFFFFFFF, empty.data() + 0x48);
        qToLittleEndian<quint32>(0xFFFFFFFF, empty.data() + 0x4C);
        directory += empty;
    }

    QByteArray header = QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(16, '\0') + le16(0x3E) +
                        le16(3) + le16(0xFFFE) + le16(9) + le16(6) + QByteArray(10, '\0') + le32(1) +
                        le32(directorySector) + le32(0) + le32(4096) + le32(endOfChain) + le32(0) + le32(endOfChain) +
                        le32(0) + le32(tableSector);
    while (header.size() < 512)
        header += le32(0xFFFFFFFF);
    return header + sectors + tableBytes + directory;
}

inline QByteArray xls(const QByteArray& workbookStream) {
    return compound({{QStringLiteral("Workbook"), workbookStream}});
}

}  // namespace xlsbuilder
