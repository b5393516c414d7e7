#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The topic table as its file holds it, one 106212-byte record: 501 entries of
// capacity 200 (slot i at 201 * i), then 501 topic numbers of capacity 10 (slot i
// at 100701 + 11 * i). Used slots run from 0 without gaps; empty ones are zeros.
class TopicTable {
public:
    static constexpr int slotCount = 501;
    static constexpr int entryCapacity = 200;
    static constexpr int idCapacity = 10;
    static constexpr int idsOffset = slotCount * (entryCapacity + 1);
    static constexpr int recordSize = idsOffset + slotCount * (idCapacity + 1);

    TopicTable();
    // Exactly recordSize bytes, as read from the file.
    explicit TopicTable(const QByteArray& record);

    const QByteArray& record() const { return record_; }

    QString entry(int slot) const;
    QString id(int slot) const;
    bool isUsed(int slot) const;
    // Stores the entry cut to 200 characters and the number cut to 10.
    void set(int slot, const QString& entry, const QString& id);

    // The used entries in slot order.
    QStringList entries() const;

    // The used slots moved to the front in their order, every other slot zeros.
    TopicTable withoutGaps() const;

    // The table after the list was edited: slot i takes line i and keeps its own
    // number; blanked lines drop out and the rest close up.
    TopicTable rebuiltFrom(const QStringList& lines) const;

private:
    static int entryOffset(int slot);
    static int idOffset(int slot);
    void copySlot(const TopicTable& from, int fromSlot, int toSlot);

    QByteArray record_;
};
