#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <libical/ical.h>

#include <optional>

// Between libical's times, in whatever form a file wrote them, and the day and time
// the window shows.
namespace icaltimes {

struct When {
    QDate date;
    std::optional<QTime> time;
};

// A date stays a date and a floating time its clock; a zoned or UTC time is shown as
// the clock on this computer reads it. Nothing for a time that is no real time.
std::optional<When> shown(const icaltimetype& time);

// libical expands a zone's changes up to this year, and for a time past it expands them
// all again on every call; such times take the zone's offset at the end of that year,
// which is what libical gives them too, at the cost of one expansion in all.
constexpr int lastExpandedYear = 2582;

// Seconds since the epoch; floating times and dates taken as UTC, which keeps their clock.
time_t seconds(const icaltimetype& time);

// The clock of `zone` (UTC when none) at a moment.
icaltimetype clockAt(time_t moment, const icaltimezone* zone);

// The day and time the user gave, in the form `like` has: a date when there is no
// time, else UTC stays UTC, a zone its zone, and a date or floating time becomes floating.
icaltimetype inFormOf(const When& when, const icaltimetype& like);

icaltimetype utc(const QDateTime& moment);

// The time `seconds` later on its own clock; a date moves by whole days.
icaltimetype later(icaltimetype time, time_t seconds);

}  // namespace icaltimes
