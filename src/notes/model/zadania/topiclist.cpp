/*
 * Keeps the shown entries and the table in step: entry i always belongs to slot i. Loading and
 * deleting rebuild the entries from the table, while adding appends to both.
 */
#include "notes/model/zadania/topiclist.h"

#include "notes/model/zadania/topicnumber.h"

TopicList::TopicList() : files_(QString(), QString()) {}

void TopicList::load(const QString& programFolder, const QString& prefix) {
    files_ = TopicFiles(programFolder, prefix);
    files_.createMissing();
    table_ = files_.readTable().withoutGaps();
    entries_ = table_.entries();
    // Set last, so a first load that throws leaves the list unloaded.
    loaded_ = true;
}

void TopicList::add(const QString& name) {
    Q_ASSERT(loaded_ && !isFull());
    const std::int32_t counter = files_.readCounter();
    const QString number = topicnumber::fromCounter(counter);
    // The counter goes first: a failed write adds no topic that a later one could
    // share its number and note file with.
    files_.writeCounter(counter + 1);
    const QString entry = number + QLatin1Char(' ') + name;
    entries_.append(entry);
    table_.set(entries_.size() - 1, entry, number);
}

void TopicList::remove(int row) {
    Q_ASSERT(loaded_);
    QStringList lines = entries_;
    // Blanked, not taken out: rebuiltFrom pairs line i with the number of slot i, so a missing
    // line would shift later entries onto wrong numbers.
    if (row >= 0 && row < lines.size())
        lines[row].clear();
    table_ = table_.rebuiltFrom(lines);
    entries_ = table_.entries();
    files_.writeTable(table_);
}

void TopicList::save() const {
    if (loaded_)
        files_.writeTable(table_);
}

QString TopicList::notePath(int row) const {
    // value() gives an empty string for a row out of range, which ends in an empty path.
    const QString number = topicnumber::ofEntry(entries_.value(row));
    return number.isEmpty() ? QString() : files_.notePath(number);
}
