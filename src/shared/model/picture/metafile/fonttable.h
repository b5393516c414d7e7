#pragma once

#include "shared/model/picture/metafile/layout.h"

#include <QString>

#include "shared/model/picture/metafile/wmfapi.h"

#include <unordered_map>
#include <vector>

namespace metafile {

struct MappedFont {
    wmfFont fields;  // as mapped; its pointers are never followed again
    QString face;
    const FontRecord* record = nullptr;  // the stored record, which keeps the height's sign
};

// The fonts libwmf created in the current pass. libwmf may leave a deleted font
// selected while its slot is reused by a pen or a brush, so a font is trusted
// only while it still reads as it did when it was mapped.
class FontTable {
public:
    explicit FontTable(const std::vector<FontRecord>& records) : records_(records) {}

    void startPass();
    // The one place the face name is read: libwmf has just set it.
    void map(const wmfFont& font);
    const MappedFont* find(const wmfFont* font) const;

private:
    const std::vector<FontRecord>& records_;
    std::size_t nextRecord_ = 0;
    std::unordered_map<const wmfFont*, MappedFont> fonts_;
};

}  // namespace metafile
