#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>

// A metafile taken apart for checking: the two headers and each record's
// function and parameter bytes. Every size is checked against the file on the way.
struct MetafileRecord {
    std::uint16_t function = 0;
    QByteArray params;

    std::int16_t word(int index) const;
};

struct ParsedMetafile {
    bool placeableChecksumOk = false;
    std::int16_t frame[4] = {};
    std::uint16_t unitsPerInch = 0;
    std::uint32_t sizeWords = 0;
    std::uint16_t objectCount = 0;
    std::uint32_t maxRecordWords = 0;
    QList<MetafileRecord> records;  // the EOF record last
};

// Throws std::runtime_error naming the first inconsistency.
ParsedMetafile parseMetafile(const QByteArray& file);
