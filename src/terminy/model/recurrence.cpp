#include "terminy/model/recurrence.h"

#include "terminy/model/calendartree.h"
#include "terminy/model/icalparts.h"
#include "terminy/model/icaltimes.h"
#include "terminy/model/icstext.h"

#include <map>

namespace recurrence {
namespace {

using icalparts::first;

// Steps a rule may take to reach and walk the days asked for.
constexpr int mostSteps = 100000;
constexpr time_t day = 24 * 60 * 60;

struct Series {
    icalparts::Component component;
    icalproperty_kind baseKind;
    icalproperty* base;
    icaltimetype start;
    // From the start the occurrences count from to the time the entry is shown at.
    time_t shownAfter;
};

std::optional<Series> seriesOf(const ScheduleEntry& entry, const CalendarTree& tree) {
    Series series{icalparts::parse(entry.source), ICAL_NO_PROPERTY, nullptr, icaltime_null_time(), 0};
    if (!series.component)
        return std::nullopt;
    icalcomponent* component = series.component.get();
    series.baseKind = icalparts::baseProperty(component);
    series.base = first(component, series.baseKind);
    series.start = icalparts::timeOf(series.base, tree);
    if (!series.base || !icaltimes::shown(series.start))
        return std::nullopt;
    const icaltimetype shown = icalparts::timeOf(first(component, icalparts::shownProperty(component)), tree);
    if (shown.is_date == series.start.is_date)
        series.shownAfter = icaltimes::seconds(shown) - icaltimes::seconds(series.start);
    return series;
}

icaltimetype inZoneOf(icaltimetype time, const icaltimetype& start) {
    time.is_date = start.is_date;
    if (!time.is_date && !icaltime_is_utc(time) && !time.zone)
        time.zone = start.zone;
    return time;
}

// Starts of the occurrences in [from, to] seconds, by their seconds.
std::map<time_t, icaltimetype> starts(const Series& series, const CalendarTree& tree, time_t from, time_t to) {
    std::map<time_t, icaltimetype> out;
    const auto take = [&](const icaltimetype& time) {
        const time_t at = icaltimes::seconds(time);
        if (at >= from && at <= to && out.size() < mostOccurrences)
            out.emplace(at, time);
    };
    take(series.start);
    icalcomponent* component = series.component.get();
    for (icalproperty* rule = first(component, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
        icalrecur_iterator* steps = icalrecur_iterator_new(recurrence, series.start);
        if (!steps)
            continue;
        // A rule running for years starts near the days asked for (a counted one cannot).
        if (recurrence.count == 0 && icaltimes::seconds(series.start) < from - day) {
            icaltimetype near = series.start;
            icaltime_adjust(&near, static_cast<int>((from - icaltimes::seconds(series.start)) / day) - 1, 0, 0, 0);
            icalrecur_iterator_set_start(steps, near);
        }
        for (int step = 0; step < mostSteps && out.size() < mostOccurrences; ++step) {
            const icaltimetype next = icalrecur_iterator_next(steps);
            if (icaltime_is_null_time(next))
                break;
            const icaltimetype time = inZoneOf(next, series.start);
            if (icaltimes::seconds(time) > to)
                break;
            take(time);
        }
        icalrecur_iterator_free(steps);
    }
    for (icalproperty* date = first(component, ICAL_RDATE_PROPERTY); date;
         date = icalcomponent_get_next_property(component, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(date);
        icaltimetype time = icaltime_is_null_time(value.time) ? value.period.start : value.time;
        if (const icalparameter* tzid = icalproperty_get_first_parameter(date, ICAL_TZID_PARAMETER);
            tzid && !time.is_date && !icaltime_is_utc(time))
            time.zone = tree.zone(icalparameter_get_tzid(tzid));
        if (!icaltime_is_null_time(time) && icaltime_is_valid_time(time))
            take(inZoneOf(time, series.start));
    }
    for (icalproperty* skipped = first(component, ICAL_EXDATE_PROPERTY); skipped;
         skipped = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype time = icalparts::timeOf(skipped, tree);
        std::erase_if(out, [&](const auto& occurrence) {
            return time.is_date ? icaltime_compare_date_only(occurrence.second, time) == 0
                                : occurrence.first == icaltimes::seconds(time);
        });
    }
    return out;
}

QString keyOf(const ScheduleEntry& series, const icaltimetype& start) {
    return series.key + QLatin1Char('/') + QString::fromUtf8(icaltime_as_ical_string(start));
}

std::optional<icaltimetype> startOf(const ScheduleEntry& series, const Series& parsed, const QString& key) {
    const QString prefix = series.key + QLatin1Char('/');
    if (!key.startsWith(prefix))
        return std::nullopt;
    icaltimetype start = icaltime_from_string(key.mid(prefix.size()).toLatin1().constData());
    if (icaltime_is_null_time(start) || !icaltime_is_valid_time(start))
        return std::nullopt;
    return inZoneOf(start, parsed.start);
}

}  // namespace

QList<ScheduleEntry> between(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from,
                             const QDate& to) {
    QList<ScheduleEntry> out;
    const std::optional<Series> parsed = seriesOf(series, tree);
    if (!parsed)
        return out;
    // Any zone is less than two days from UTC, which dates and floating times are taken in.
    const time_t first = QDateTime(from, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() - 2 * day - parsed->shownAfter;
    const time_t last = QDateTime(to, QTime(0, 0), Qt::UTC).toSecsSinceEpoch() + 3 * day - parsed->shownAfter;
    for (const auto& [seconds, start] : starts(*parsed, tree, first, last)) {
        const icaltimetype shownAt = icaltimes::later(start, parsed->shownAfter);
        const std::optional<icaltimes::When> when = icaltimes::shown(shownAt);
        if (!when || when->date < from || when->date > to)
            continue;
        ScheduleEntry occurrence = series;
        occurrence.key = keyOf(series, start);
        occurrence.date = when->date;
        occurrence.time = when->time;
        occurrence.repeats = false;
        occurrence.occurrenceOf = series.key;
        occurrence.source.clear();
        occurrence.at = -1;
        occurrence.asRead = occurrence.values();
        out << occurrence;
    }
    return out;
}

std::optional<ScheduleEntry> single(const ScheduleEntry& series, const CalendarTree& tree, const QString& key,
                                    const QDateTime& now) {
    const std::optional<Series> parsed = seriesOf(series, tree);
    if (!parsed)
        return std::nullopt;
    const std::optional<icaltimetype> start = startOf(series, *parsed, key);
    if (!start)
        return std::nullopt;
    const QDate around = QDateTime::fromSecsSinceEpoch(icaltimes::seconds(*start), Qt::UTC).date();
    const QList<ScheduleEntry> near = between(series, tree, around.addDays(-2), around.addDays(2));
    const auto found = std::find_if(near.begin(), near.end(), [&](const ScheduleEntry& e) { return e.key == key; });
    if (found == near.end())
        return std::nullopt;

    icstext::Component text(series.source);
    for (const char* rule : {"RRULE", "RDATE", "EXDATE", "EXRULE"})
        text.remove(rule);
    const time_t shift = icaltimes::seconds(*start) - icaltimes::seconds(parsed->start);
    icalcomponent* component = parsed->component.get();
    for (icalproperty_kind kind : {ICAL_DTSTART_PROPERTY, ICAL_DUE_PROPERTY, ICAL_DTEND_PROPERTY}) {
        icalproperty* property = first(component, kind);
        if (!property)
            continue;
        const icaltimetype moved = icaltimes::later(icalparts::timeOf(property, tree), shift);
        text.set(icalproperty_kind_to_string(kind),
                 icalparts::line(icalparts::timeProperty(kind, moved, property).get()));
    }
    text.add(icalparts::line(icalparts::timeProperty(ICAL_RECURRENCEID_PROPERTY, *start, parsed->base).get()));
    text.set("DTSTAMP", icalparts::line(icalparts::Property(icalproperty_new_dtstamp(icaltimes::utc(now))).get()));

    ScheduleEntry occurrence = *found;
    occurrence.source = text.text();
    return occurrence;
}

bool exclude(ScheduleEntry& series, const CalendarTree& tree, const QString& key) {
    const std::optional<Series> parsed = seriesOf(series, tree);
    const std::optional<icaltimetype> start = parsed ? startOf(series, *parsed, key) : std::nullopt;
    if (!start)
        return false;
    icstext::Component text(series.source);
    text.add(icalparts::line(icalparts::timeProperty(ICAL_EXDATE_PROPERTY, *start, parsed->base).get()));
    series.source = text.text();
    return true;
}

}  // namespace recurrence
