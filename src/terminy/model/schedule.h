#pragma once

#include "terminy/model/scheduleentry.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <memory>

class CalendarTree;

// The entries of one schedule and the file they came from.
class Schedule {
public:
    // Tasks and events as the file holds them; a repeating one once, with its rule.
    QList<ScheduleEntry> entries;
    // The file as read, written back as it was around the entries; empty for a new one.
    QByteArray file;
    std::shared_ptr<const CalendarTree> tree;
    // Definitions (VTIMEZONE) of the zones entries from other calendars use and the file
    // lacks, by TZID: written with them, before the file's first component.
    std::map<QByteArray, QByteArray> zones;

    ScheduleEntry* find(const QString& key);
    // The entry to change; an occurrence of a repeating entry first becomes an entry of
    // its own, so that a change to it leaves the other occurrences alone. Null when
    // the key names nothing.
    ScheduleEntry* edit(const QString& key, const QDateTime& now);
    // An occurrence of a repeating entry is left out of its series.
    bool remove(const QString& key);

    // The entries and occurrences of one day, in order.
    QList<ScheduleEntry> day(const QDate& date) const;
    // What needs attention, in order: all of today's, and the tasks not done from
    // before; of a repeating task its latest occurrence before today (within a year),
    // when that one is not done.
    QList<ScheduleEntry> agenda(const QDate& today) const;
    // Days between `from` and `to` that hold an entry or an occurrence.
    QList<QDate> busyDays(const QDate& from, const QDate& to) const;

    struct Merged {
        int added = 0;
        int alreadyThere = 0;
    };
    // Adds the entries of another calendar, with the zones they use; one already here
    // (same UID) is kept as it is.
    Merged merge(const Schedule& other);

private:
    void addZonesOf(const ScheduleEntry& entry, const Schedule& other);
    // Occurrences each repeating entry shows at most: with many, each its first ones.
    int mostEach() const;
    QList<ScheduleEntry> between(const QDate& from, const QDate& to) const;
    ScheduleEntry* seriesOf(const QString& key);
};
