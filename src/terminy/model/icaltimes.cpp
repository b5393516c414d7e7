#include "terminy/model/icaltimes.h"

#include <algorithm>

namespace icaltimes {

std::optional<When> shown(const icaltimetype& time) {
    if (icaltime_is_null_time(time) || !icaltime_is_valid_time(time))
        return std::nullopt;
    // libical takes a month 81 and counts on into later years; a file means no such day.
    // A leap second (second 60) is shown as the second before it.
    const int second = std::min(time.second, 59);
    if (!QDate(time.year, time.month, time.day).isValid() ||
        (!time.is_date && !QTime(time.hour, time.minute, second).isValid()))
        return std::nullopt;
    When when;
    if (time.is_date) {
        when.date = QDate(time.year, time.month, time.day);
    } else if (time.zone) {
        icaltimetype clamped = time;
        clamped.second = second;
        const QDateTime local = QDateTime::fromSecsSinceEpoch(seconds(clamped), Qt::UTC).toLocalTime();
        when.date = local.date();
        when.time = local.time();
    } else {
        when.date = QDate(time.year, time.month, time.day);
        when.time = QTime(time.hour, time.minute, second);
    }
    if (!when.date.isValid() || (when.time && !when.time->isValid()))
        return std::nullopt;
    return when;
}

time_t seconds(const icaltimetype& time) {
    return icaltime_as_timet_with_zone(time, time.zone ? time.zone : icaltimezone_get_utc_timezone());
}

icaltimetype inFormOf(const When& when, const icaltimetype& like) {
    icaltimetype out = when.time ? icaltime_null_time() : icaltime_null_date();
    out.year = when.date.year();
    out.month = when.date.month();
    out.day = when.date.day();
    if (!when.time)
        return out;
    out.hour = when.time->hour();
    out.minute = when.time->minute();
    out.second = when.time->second();
    if (like.is_date || !like.zone)
        return out;
    // The local clock the user set, as that moment reads in the entry's own zone.
    const QDateTime local(when.date, *when.time, Qt::LocalTime);
    out = icaltime_from_timet_with_zone(local.toSecsSinceEpoch(), 0, const_cast<icaltimezone*>(like.zone));
    // libical gives the zone's clock but calls it UTC.
    out.zone = like.zone;
    return out;
}

icaltimetype utc(const QDateTime& moment) {
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

icaltimetype later(icaltimetype time, time_t seconds) {
    const time_t days = seconds / (24 * 60 * 60);
    icaltime_adjust(&time, static_cast<int>(days), 0, 0,
                    time.is_date ? 0 : static_cast<int>(seconds - days * 24 * 60 * 60));
    return time;
}

}  // namespace icaltimes
