/*
 * Stores text as a length byte followed by its encoded bytes; both directions rely on one byte per
 * character.
 */
#include "shared/model/text/shortstring.h"

#include "shared/model/text/cp1250.h"

#include <algorithm>

namespace shortstring {

void write(QByteArray& record, int offset, int capacity, const QString& text) {
    // The capacity must also stay within 255, the most a length byte can hold.
    Q_ASSERT(offset >= 0 && offset + fieldSize(capacity) <= record.size());
    const QByteArray bytes = cp1250::encode(text).left(capacity);
    record[offset] = static_cast<char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), record.begin() + offset + 1);
}

QString read(const QByteArray& record, int offset, int capacity) {
    Q_ASSERT(offset >= 0 && offset + fieldSize(capacity) <= record.size());
    // Without the unsigned cast a length of 200 could read as -56.
    const int length = std::min<int>(static_cast<unsigned char>(record.at(offset)), capacity);
    return cp1250::decode(record.mid(offset + 1, length));
}

}  // namespace shortstring
