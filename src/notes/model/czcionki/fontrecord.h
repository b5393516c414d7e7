#pragma once

#include "shared/model/core/fontchoice.h"

#include <QByteArray>

// The notes font as the font file stores it, 76 bytes: colour (0), face name of
// at most 60 characters (4), size in points (68), style set (72). The gaps at 65
// and 73 keep whatever the record held.
class FontRecord {
public:
    static constexpr int recordSize = 76;
    static constexpr int nameCapacity = 60;

    FontRecord();
    // Exactly recordSize bytes, as read from the font file.
    explicit FontRecord(const QByteArray& bytes);

    const QByteArray& bytes() const { return bytes_; }
    FontChoice choice() const;
    // Colour, face (cut to 60 characters), size and style of a chosen font.
    void setChoice(const FontChoice& font);

private:
    QByteArray bytes_;
};
