#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>

// What the window shows of an entry and the user may change.
struct EntryValues {
    QDate date;
    std::optional<QTime> time;
    QString text;
    bool done = false;

    bool operator==(const EntryValues&) const = default;
};

// One entry of a schedule: a day, a time of day or the whole day, a text, done or not.
struct ScheduleEntry {
    enum class Kind { Task, Event };

    // Tells entries apart across reads of the file; never written.
    QString key;
    QString uid;
    QDate date;
    std::optional<QTime> time;
    QString text;
    bool done = false;
    // When it was marked done; invalid when unknown.
    QDateTime completed;
    // Events come from other calendar programs; they have no "done".
    Kind kind = Kind::Task;
    // The component exactly as it stands in the file, so that what we neither show nor
    // change survives our writes. Empty for entries made here.
    QByteArray source;
    // Where `source` stands in the file it was read from; -1 when it is not from there.
    qsizetype at = -1;
    // The values `source` gives; an entry whose values still equal them is written back
    // as `source`, byte for byte. None for entries made here.
    std::optional<EntryValues> asRead;
    // A rule (RRULE, RDATE) makes more occurrences than this first one.
    bool repeats = false;
    // An occurrence of a repeating entry: the repeating entry's key; the key adds the
    // occurrence's RECURRENCE-ID value.
    QString occurrenceOf;

    EntryValues values() const { return {date, time, text, done}; }
    // Whether to write `source` as it is.
    bool untouched() const { return !source.isEmpty() && asRead && *asRead == values(); }
};

// Day, then whole-day entries before timed ones, then time, then text in the order of
// the Polish alphabet.
bool comesBefore(const ScheduleEntry& a, const ScheduleEntry& b);

// A task not done whose day, or today its hour, has passed.
bool isOverdue(const ScheduleEntry& entry, const QDateTime& now);
