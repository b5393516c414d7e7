#pragma once

#include "model/scheduleentry.h"

#include <QByteArray>
#include <QList>

// The entries of one schedule and the rest of its calendar file.
class Schedule {
public:
    QList<ScheduleEntry> entries;
    // The calendar without its entries: its properties and the components of other
    // programs (time zones, journals, undated tasks), written back as they were.
    QByteArray frame;

    ScheduleEntry* find(const QString& key);
    bool remove(const QString& key);

    // The entries of one day, in order.
    QList<ScheduleEntry> day(const QDate& date) const;
    // What needs attention: entries not done from before `today`, then all of today's.
    QList<ScheduleEntry> agenda(const QDate& today) const;
    // Days between `from` and `to` that hold an entry.
    QList<QDate> busyDays(const QDate& from, const QDate& to) const;

    struct Merged {
        int added = 0;
        int alreadyThere = 0;
    };
    // Adds the entries of another calendar; one already here (same UID) is kept as it is.
    Merged merge(const Schedule& other);
};
