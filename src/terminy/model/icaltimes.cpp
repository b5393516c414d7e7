/*
 * Converts between libical's times, moments in seconds and the local date and clock the user sees.
 * shown() goes from the file to the screen and inFormOf() goes back, keeping the form the entry
 * had: a date, a plain clock time or a time in a zone. Both pass through seconds() and clockAt(),
 * which use a zone's last offset for years libical's zone tables are not expanded to.
 */
#include "terminy/model/icaltimes.h"

#include <algorithm>

namespace icaltimes {

std::optional<When> shown(const icaltimetype& time) {
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
        return std::nullopt;
    // libical takes a month 81 and counts on into later years; a file means no such day.
    // A leap second (second 60) is shown as the second before it.
    const int second = std::min(time.second, 59);
    // Refuses a day such as 31 February before anything can roll it over into March.
    if (!QDate(time.year, time.month, time.day).isValid() ||
        (!time.is_date && !QTime(time.hour, time.minute, second).isValid()))
        return std::nullopt;
    When when;
    if (time.is_date) {
        when.date = QDate(time.year, time.month, time.day);
    } else if (time.zone) {
        // The second is cut before converting, or 23:59:60 would carry into the next day.
        icaltimetype clamped = time;
        clamped.second = second;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds(clamped), Qt::UTC).toLocalTime();
        when.date = local.date();
        when.time = local.time();
    } else {
        // A time without a zone means the same clock everywhere, so it is taken as it stands.
        when.date = QDate(time.year, time.month, time.day);
        when.time = QTime(time.hour, time.minute, second);
    }
    if (!when.date.isValid() || (when.time && !when.time->isValid()))
        return std::nullopt;
    return when;
}

namespace {

icaltimezone* utcZone() { return icaltimezone_get_utc_timezone(); }

// The offset in force at the last second of lastExpandedYear, in seconds, positive east of UTC.
int finalOffset(const icaltimezone* zone) {
    icaltimetype end = icaltime_null_time();
    end.year = lastExpandedYear;
    end.month = 12;
    end.day = 31;
    end.hour = 23;
    end.minute = 59;
    end.second = 59;
    int daylight = 0;
    return icaltimezone_get_utc_offset(const_cast<icaltimezone*>(zone), &end, &daylight);
}

}  // namespace

time_t seconds(const icaltimetype& time) {
    const icaltimezone* zone = time.zone ? time.zone : utcZone();
    // Dates and UTC times depend on no zone table, so their year does not matter.
    if (time.is_date || zone == utcZone() || time.year <= lastExpandedYear)
        return icaltime_as_timet_with_zone(time, zone);
    icaltimetype clock = time;
    clock.zone = nullptr;
    // The clock is read as if it were UTC and the offset taken off: 12:00 in a zone at +3600 is
    // 11:00 UTC.
    return icaltime_as_timet_with_zone(clock, utcZone()) - finalOffset(zone);
}

// The reverse of seconds(); a null zone means UTC. Past the tables the offset is added first, so
// that reading the sum as UTC gives the zone's clock.
icaltimetype clockAt(time_t moment, const icaltimezone* zone) {
    if (!zone)
        zone = utcZone();
    const bool expanded =
        zone == utcZone() || icaltime_from_timet_with_zone(moment, 0, utcZone()).year < lastExpandedYear;
    // libical gives the zone's clock but calls it UTC.
    icaltimetype clock = expanded ? icaltime_from_timet_with_zone(moment, 0, const_cast<icaltimezone*>(zone))
                                  : icaltime_from_timet_with_zone(moment + finalOffset(zone), 0, utcZone());
    clock.zone = zone;
    return clock;
}

icaltimetype inFormOf(const When& when, const icaltimetype& like) {
    // The null date carries the is_date mark, so a When without a time stays a whole day.
    icaltimetype out = when.time ? icaltime_null_time() : icaltime_null_date();
    out.year = when.date.year();
    out.month = when.date.month();
    out.day = when.date.day();
    if (!when.time)
        return out;
    out.hour = when.time->hour();
    out.minute = when.time->minute();
    out.second = when.time->second();
    // An entry that was a date or had no zone gets the user's clock unchanged and stays without
    // one.
    if (like.is_date || !like.zone)
        return out;
    // The local clock the user set, as that moment reads in the entry's own zone.
    const QDateTime local(when.date, *when.time, Qt::LocalTime);
    return clockAt(local.toSecsSinceEpoch(), like.zone);
}

icaltimetype utc(const QDateTime& moment) {
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

icaltimetype later(icaltimetype time, time_t seconds) {
    // Whole days and the rest are added apart, which keeps the seconds small enough for an int:
    // 90000 becomes one day and 3600 seconds. A negative value splits likewise, into -1 and -3600.
    // For a date the rest is dropped. The clock fields themselves are moved, so a day later shows
    // the same hour even across a clock change.
    const time_t days = seconds / (24 * 60 * 60);
    icaltime_adjust(&time, static_cast<int>(days), 0, 0,
                    time.is_date ? 0 : static_cast<int>(seconds - days * 24 * 60 * 60));
    return time;
}

}  // namespace icaltimes
