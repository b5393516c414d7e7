#include "model/schedule.h"

#include <QSet>

#include <algorithm>

bool comesBefore(const ScheduleEntry& a, const ScheduleEntry& b) {
    if (a.date != b.date)
        return a.date < b.date;
    if (a.time.has_value() != b.time.has_value())
        return !a.time.has_value();
    if (a.time && *a.time != *b.time)
        return *a.time < *b.time;
    return QString::localeAwareCompare(a.text, b.text) < 0;
}

bool isOverdue(const ScheduleEntry& entry, const QDateTime& now) {
    if (entry.done)
        return false;
    return entry.date < now.date() || (entry.date == now.date() && entry.time && *entry.time < now.time());
}

namespace {

QList<ScheduleEntry> sorted(QList<ScheduleEntry> entries) {
    std::stable_sort(entries.begin(), entries.end(), comesBefore);
    return entries;
}

}  // namespace

ScheduleEntry* Schedule::find(const QString& key) {
    for (ScheduleEntry& entry : entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

bool Schedule::remove(const QString& key) {
    return entries.removeIf([&](const ScheduleEntry& entry) { return entry.key == key; }) > 0;
}

QList<ScheduleEntry> Schedule::day(const QDate& date) const {
    QList<ScheduleEntry> out;
    for (const ScheduleEntry& entry : entries)
        if (entry.date == date)
            out << entry;
    return sorted(out);
}

QList<ScheduleEntry> Schedule::agenda(const QDate& today) const {
    QList<ScheduleEntry> out;
    for (const ScheduleEntry& entry : entries)
        if (entry.date == today || (entry.date < today && !entry.done))
            out << entry;
    return sorted(out);
}

QList<QDate> Schedule::busyDays(const QDate& from, const QDate& to) const {
    QSet<QDate> days;
    for (const ScheduleEntry& entry : entries)
        if (entry.date >= from && entry.date <= to)
            days.insert(entry.date);
    QList<QDate> out(days.begin(), days.end());
    std::sort(out.begin(), out.end());
    return out;
}

Schedule::Merged Schedule::merge(const Schedule& other) {
    QSet<QString> keys;
    for (const ScheduleEntry& entry : entries)
        keys.insert(entry.key);
    Merged merged;
    for (const ScheduleEntry& entry : other.entries) {
        if (keys.contains(entry.key)) {
            ++merged.alreadyThere;
            continue;
        }
        keys.insert(entry.key);
        entries << entry;
        ++merged.added;
    }
    return merged;
}
