/*
 * Keeps each font libwmf maps in a pass under its address, tied to the file record it matches. map
 * moves through the records in order with nextRecord_, and find gives an entry back only while the
 * font's fields are unchanged. startPass must run before each pass, since it rewinds the records
 * and drops the entries of the last one.
 */
#include "shared/model/picture/metafile/fonttable.h"

#include "shared/model/text/cp1250.h"

#include <algorithm>
#include <cstdlib>

namespace metafile {
namespace {

constexpr qsizetype faceCapacity = 32;

// Pointers are compared as addresses, so a stale face name is not read.
bool sameFields(const wmfFont& a, const wmfFont& b) {
    return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
           a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
           a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily && a.lfFaceName == b.lfFaceName &&
           a.user_data == b.user_data;
}

bool isRecordOf(const FontRecord& record, const wmfFont& font, const QByteArray& face) {
    // The mapped height is compared with the record's magnitude, so a stored -12 matches 12; the
    // face is cut to the 32 bytes a record can hold.
    return std::abs(record.height) == font.lfHeight && record.escapement == font.lfEscapement &&
           record.weight == font.lfWeight && face.first(std::min(face.size(), faceCapacity)) == record.face;
}

}  // namespace

void FontTable::startPass() {
    nextRecord_ = 0;
    fonts_.clear();
}

void FontTable::map(const wmfFont& font) {
    const QByteArray face = font.lfFaceName ? QByteArray(font.lfFaceName) : QByteArray();
    MappedFont mapped{font, cp1250::decode(face), nullptr};
    // libwmf maps its own default font too; the file's fonts come in record order.
    if (nextRecord_ < records_.size() && isRecordOf(records_[nextRecord_], font, face))
        mapped.record = &records_[nextRecord_++];
    fonts_.insert_or_assign(&font, mapped);
}

const MappedFont* FontTable::find(const wmfFont* font) const {
    const auto found = fonts_.find(font);
    if (found == fonts_.end() || !sameFields(found->second.fields, *font))
        return nullptr;
    return &found->second;
}

}  // namespace metafile
