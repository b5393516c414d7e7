/*
 * Answers what a calendar holds on a day, over a span of days and on the agenda, and carries out
 * changes to its entries. The list keeps a repeating entry once; each query has its occurrences
 * computed anew and drops those whose key an entry in the list already bears. Editing an
 * occurrence therefore only has to append an entry under the same key for it to take the computed
 * one's place. Without a tree nothing is expanded, and a repeating entry counts on its first day
 * alone.
 */
#include "terminy/model/schedule.h"

#include "terminy/model/calendartree.h"
#include "terminy/model/icalparts.h"
#include "terminy/model/recurrence.h"

#include <QCollator>
#include <QHash>
#include <QLocale>
#include <QSet>

#include <algorithm>

bool comesBefore(const ScheduleEntry& a, const ScheduleEntry& b) {
    if (a.date != b.date)
        return a.date < b.date;
    if (a.time.has_value() != b.time.has_value())
        return !a.time.has_value();
    // Past the check above, both entries have a time or neither does.
    if (a.time && *a.time != *b.time)
        return *a.time < *b.time;
    // The same order whatever locale the program runs in.
    static const QCollator polish{QLocale(QLocale::Polish, QLocale::Poland)};
    return polish.compare(a.text, b.text) < 0;
}

bool isOverdue(const ScheduleEntry& entry, const QDateTime& now) {
    if (entry.done || entry.kind == ScheduleEntry::Kind::Event)
        return false;
    // The comparison is strict: a task set for 14:00 is not yet overdue at 14:00 sharp. One
    // without a time becomes overdue only on the next day.
    return entry.date < now.date() || (entry.date == now.date() && entry.time && *entry.time < now.time());
}

namespace {

QList<ScheduleEntry> sorted(QList<ScheduleEntry> entries) {
    // Entries that tie in day, time and text stay in the order they were collected.
    std::stable_sort(entries.begin(), entries.end(), comesBefore);
    return entries;
}

}  // namespace

// The pointer leads into the list, so adding or removing entries may leave it dangling.
ScheduleEntry* Schedule::find(const QString& key) {
    for (ScheduleEntry& entry : entries)
        if (entry.key == key)
            return &entry;
    return nullptr;
}

// The slash belongs to the comparison: "ab/..." is not taken for an occurrence of "a". A match
// shows only whose occurrence the key would be, not that the series has it.
ScheduleEntry* Schedule::seriesOf(const QString& key) {
    for (ScheduleEntry& entry : entries)
        if (entry.repeats && key.startsWith(entry.key + QLatin1Char('/')))
            return &entry;
    return nullptr;
}

ScheduleEntry* Schedule::edit(const QString& key, const QDateTime& now) {
    if (ScheduleEntry* entry = find(key))
        return entry;
    const ScheduleEntry* series = seriesOf(key);
    if (!series || !tree)
        return nullptr;
    std::optional<ScheduleEntry> occurrence = recurrence::single(*series, *tree, key, now);
    if (!occurrence)
        return nullptr;
    // Appending may move the list's storage, so `series` must not be used from here on.
    entries << *occurrence;
    return &entries.last();
}

bool Schedule::remove(const QString& key) {
    ScheduleEntry* series = seriesOf(key);
    // Done before the removal below, while `series` still points to its entry. An occurrence
    // changed earlier needs both steps: with just its own entry gone, the series would show the
    // computed one again.
    const bool excluded = series && tree && recurrence::exclude(*series, *tree, key);
    return entries.removeIf([&](const ScheduleEntry& entry) { return entry.key == key; }) > 0 || excluded;
}

namespace {

QSet<QString> keysOf(const QList<ScheduleEntry>& entries) {
    QSet<QString> keys;
    for (const ScheduleEntry& entry : entries)
        keys.insert(entry.key);
    return keys;
}

}  // namespace

int Schedule::mostEach() const {
    const auto repeating =
        std::count_if(entries.begin(), entries.end(), [](const ScheduleEntry& e) { return e.repeats; });
    // Ten series get the full 500 each, twenty get 5000 / 20 = 250. The 1 avoids a division by
    // zero when nothing repeats.
    return static_cast<int>(std::min<qsizetype>(recurrence::mostOccurrences,
                                                recurrence::mostOccurrencesInAll / std::max<qsizetype>(repeating, 1)));
}

QList<ScheduleEntry> Schedule::between(const QDate& from, const QDate& to) const {
    // An occurrence moved from Monday to Wednesday keeps its key, so the computed one is dropped
    // on Monday and its entry is found on Wednesday by its own date.
    const QSet<QString> ownEntries = keysOf(entries);
    const int most = mostEach();
    QList<ScheduleEntry> out;
    for (const ScheduleEntry& entry : entries) {
        if (entry.repeats && tree) {
            for (const ScheduleEntry& occurrence : recurrence::between(entry, *tree, from, to, most))
                if (!ownEntries.contains(occurrence.key))
                    out << occurrence;
        } else if (entry.date >= from && entry.date <= to) {
            out << entry;
        }
    }
    return out;
}

QList<ScheduleEntry> Schedule::day(const QDate& date) const { return sorted(between(date, date)); }

QList<ScheduleEntry> Schedule::agenda(const QDate& today) const {
    QList<ScheduleEntry> out = between(today, today);
    const QSet<QString> ownEntries = keysOf(entries);
    const int most = mostEach();
    QSet<QString> series;
    for (const ScheduleEntry& entry : entries)
        if (entry.repeats && tree)
            series.insert(entry.key);
    for (const ScheduleEntry& entry : entries) {
        // Entries standing in for an occurrence are weighed with their series below; taken here
        // too, they could be listed twice.
        if (entry.kind != ScheduleEntry::Kind::Task || series.contains(entry.occurrenceOf))
            continue;
        if (!series.contains(entry.key)) {
            // Strictly before today, as today's entries are already in `out`.
            if (!entry.done && entry.date < today)
                out << entry;
            continue;
        }
        // Of a series only its latest occurrence before today counts: waiting when not done.
        std::optional<ScheduleEntry> last = recurrence::latest(
            entry, *tree, today.addYears(-1), today.addDays(-1),
            [&](const QString& key) { return ownEntries.contains(key); }, most);
        // `latest` passes over replaced occurrences, so they compete here. If the 3rd is the last
        // computed one and the 10th was changed and marked done, the 10th wins and nothing is
        // waiting.
        for (const ScheduleEntry& own : entries)
            if (own.occurrenceOf == entry.key && own.date < today && (!last || comesBefore(*last, own)))
                last = own;
        if (last && !last->done)
            out << *last;
    }
    return sorted(out);
}

QList<QDate> Schedule::busyDays(const QDate& from, const QDate& to) const {
    const QSet<QString> ownEntries = keysOf(entries);
    // How many entries stand in for occurrences of each series, by the series' key.
    QHash<QString, int> replacements;
    for (const ScheduleEntry& entry : entries)
        if (!entry.occurrenceOf.isEmpty())
            ++replacements[entry.occurrenceOf];
    // Single entries first: a day they mark is not looked for in the repeating ones.
    QSet<QDate> days;
    for (const ScheduleEntry& entry : entries)
        if (!(entry.repeats && tree) && entry.date >= from && entry.date <= to)
            days.insert(entry.date);
    // Days found for one series are known to the next, which need not look for them. Each call
    // returns its whole list before the loop adds to `days`.
    for (const ScheduleEntry& entry : entries)
        if (entry.repeats && tree)
            for (const QDate& day : recurrence::days(
                     entry, *tree, from, to, [&](const QString& key) { return ownEntries.contains(key); },
                     replacements.value(entry.key), days))
                days.insert(day);
    // A QSet has no order of its own, hence the sort.
    QList<QDate> out(days.begin(), days.end());
    std::sort(out.begin(), out.end());
    return out;
}

Schedule::Merged Schedule::merge(const Schedule& other) {
    QSet<QString> keys = keysOf(entries);
    Merged merged;
    for (ScheduleEntry entry : other.entries) {
        if (keys.contains(entry.key)) {
            ++merged.alreadyThere;
            continue;
        }
        // A key that comes twice in the other calendar is added once; the second counts as already
        // there.
        keys.insert(entry.key);
        // Written as the other file had it, after this calendar's own entries.
        entry.at = -1;
        entry.occurrenceOf.clear();
        addZonesOf(entry, other);
        entries << entry;
        ++merged.added;
    }
    return merged;
}

void Schedule::addZonesOf(const ScheduleEntry& entry, const Schedule& other) {
    const icalparts::Component component = icalparts::parse(entry.source);
    if (!component || !other.tree)
        return;
    for (const QByteArray& tzid : icalparts::zoneNames(component.get())) {
        // A zone this file defines, or one an earlier entry brought, is kept, so each TZID has one
        // definition.
        if ((tree && tree->defines(tzid)) || zones.count(tzid))
            continue;
        // The other file's own rules; else libical's, for a zone that file only names.
        std::optional<QByteArray> definition = other.tree->definition(tzid);
        if (!definition)
            definition = icalparts::definition(other.tree->zone(tzid.constData()), tzid);
        if (definition)
            zones.emplace(tzid, *definition);
    }
}
