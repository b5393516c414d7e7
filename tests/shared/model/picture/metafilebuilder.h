#pragma once

#include "shared/model/picture/metafile/recordfunction.h"

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <initializer_list>
#include <optional>

// Writes small Windows Metafiles record by record, for tests that need a file
// with exactly the records under test.
class MetafileBuilder {
public:
    MetafileBuilder& placeable(int left, int top, int right, int bottom, int unitsPerInch = 1440);
    // Parameters as the file stores them, 16-bit words in order.
    MetafileBuilder& record(std::uint16_t function, std::initializer_list<int> words);
    MetafileBuilder& record(std::uint16_t function, const QByteArray& parameters);

    // Common records, parameters given in reading order (left before top).
    MetafileBuilder& window(int x, int y, int width, int height);
    MetafileBuilder& solidBrush(std::uint32_t colorRef);
    MetafileBuilder& hatchBrush(std::uint32_t colorRef, int hatch);
    MetafileBuilder& pen(int style, int width, std::uint32_t colorRef);
    MetafileBuilder& select(int object);
    MetafileBuilder& rectangle(int left, int top, int right, int bottom);
    MetafileBuilder& font(int height, int escapement, int charset, const QByteArray& face);
    MetafileBuilder& textOut(int x, int y, const QByteArray& text);

    // The whole file, the end record last unless left out.
    QByteArray bytes(bool endRecord = true) const;

private:
    std::optional<QRect> placeable_;
    int unitsPerInch_ = 1440;
    QByteArray records_;
    int objects_ = 0;
};

QByteArray words(std::initializer_list<int> values);
