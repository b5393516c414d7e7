/*
 * Works directly on the bytes of the record, where a slot is a pair of fields, entry and number,
 * each led by a length byte. A zero length in the entry marks the slot as unused, whatever its
 * number holds. Changes to the whole list go into a fresh zeroed table, so nothing of a deleted
 * topic stays behind.
 */
#include "notes/model/zadania/topictable.h"

#include "shared/model/text/shortstring.h"

#include <algorithm>

TopicTable::TopicTable() : record_(recordSize, '\0') {}

TopicTable::TopicTable(const QByteArray& record) : record_(record) { Q_ASSERT(record.size() == recordSize); }

int TopicTable::entryOffset(int slot) { return slot * shortstring::fieldSize(entryCapacity); }

int TopicTable::idOffset(int slot) { return idsOffset + slot * shortstring::fieldSize(idCapacity); }

QString TopicTable::entry(int slot) const { return shortstring::read(record_, entryOffset(slot), entryCapacity); }

QString TopicTable::id(int slot) const { return shortstring::read(record_, idOffset(slot), idCapacity); }

bool TopicTable::isUsed(int slot) const { return record_.at(entryOffset(slot)) != '\0'; }

void TopicTable::set(int slot, const QString& entry, const QString& id) {
    shortstring::write(record_, entryOffset(slot), entryCapacity, entry);
    shortstring::write(record_, idOffset(slot), idCapacity, id);
}

QStringList TopicTable::entries() const {
    QStringList out;
    for (int slot = 0; slot < slotCount; ++slot)
        if (isUsed(slot))
            out << entry(slot);
    return out;
}

void TopicTable::copySlot(const TopicTable& from, int fromSlot, int toSlot) {
    // Byte for byte: the length and the characters it covers, never the tail.
    const auto copyField = [&](int fromOffset, int toOffset, int capacity) {
        // A damaged length is held to the capacity: 255 in an entry counts as 200, so 201 bytes
        // are copied and the next field stays intact.
        const int length = std::min<int>(static_cast<unsigned char>(from.record_.at(fromOffset)), capacity);
        const auto begin = from.record_.cbegin() + fromOffset;
        std::copy(begin, begin + 1 + length, record_.begin() + toOffset);
    };
    copyField(entryOffset(fromSlot), entryOffset(toSlot), entryCapacity);
    copyField(idOffset(fromSlot), idOffset(toSlot), idCapacity);
}

TopicTable TopicTable::withoutGaps() const {
    TopicTable packed;
    int next = 0;
    for (int slot = 0; slot < slotCount; ++slot)
        if (isUsed(slot))
            packed.copySlot(*this, slot, next++);
    return packed;
}

TopicTable TopicTable::rebuiltFrom(const QStringList& lines) const {
    TopicTable working;
    // Lines beyond the last slot are dropped.
    const int count = std::min<int>(lines.size(), slotCount);
    for (int slot = 0; slot < count; ++slot)
        working.set(slot, lines.at(slot), id(slot));
    return working.withoutGaps();
}
