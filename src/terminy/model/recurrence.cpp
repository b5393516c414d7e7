#include "terminy/model/recurrence.h"

#include "terminy/model/calendartree.h"
#include "terminy/model/icalparts.h"
#include "terminy/model/icaltimes.h"
#include "terminy/model/icstext.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <tuple>

namespace recurrence {
namespace {

using icalparts::first;

// Periods of its rule one look at a series may examine. A rule that finds nothing
// within them (one that never matches, or matches rarely and very often is tried)
// shows at its own start alone, and never keeps the window from opening.
constexpr long mostSteps = 200000;
constexpr time_t day = 24 * 60 * 60;

struct Series {
    icalparts::Component component;
    icalproperty_kind baseKind;
    icalproperty* base;
    icaltimetype start;
    // From the start the occurrences count from to the time the entry is shown at.
    time_t shownAfter;
    // EXDATE: moments left out, and whole days left out, on the series' own clock.
    std::set<time_t> skippedAt;
    std::set<std::tuple<int, int, int>> skippedDays;

    bool skips(time_t at, const icaltimetype& time) const {
        return skippedAt.count(at) > 0 || skippedDays.count({time.year, time.month, time.day}) > 0;
    }
};

std::optional<Series> seriesOf(const ScheduleEntry& entry, const CalendarTree& tree) {
    Series series{icalparts::parse(entry.source), ICAL_NO_PROPERTY, nullptr, icaltime_null_time(), 0, {}, {}};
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
    // Looked up for every occurrence: a series may leave out a hundred thousand.
    for (icalproperty* exdate = first(component, ICAL_EXDATE_PROPERTY); exdate;
         exdate = icalcomponent_get_next_property(component, ICAL_EXDATE_PROPERTY)) {
        const icaltimetype skip = icalparts::timeOf(exdate, tree);
        if (skip.is_date)
            series.skippedDays.insert({skip.year, skip.month, skip.day});
        else
            series.skippedAt.insert(icaltimes::seconds(skip));
    }
    return series;
}

icaltimetype inZoneOf(icaltimetype time, const icaltimetype& start) {
    time.is_date = start.is_date;
    if (!time.is_date && !icaltime_is_utc(time) && !time.zone)
        time.zone = start.zone;
    return time;
}

struct Budget {
    long steps = mostSteps;
};

// Takes each start in order; false when it wants no more.
using Sink = std::function<bool(time_t, const icaltimetype&)>;

// A period of the rule in seconds of its clock; none for months and years, whose length varies.
time_t periodOf(icalrecurrencetype_frequency frequency) {
    switch (frequency) {
    case ICAL_SECONDLY_RECURRENCE: return 1;
    case ICAL_MINUTELY_RECURRENCE: return 60;
    case ICAL_HOURLY_RECURRENCE: return 60 * 60;
    case ICAL_DAILY_RECURRENCE: return day;
    case ICAL_WEEKLY_RECURRENCE: return 7 * day;
    default: return 0;
    }
}

time_t shortestPeriodOf(icalrecurrencetype_frequency frequency) {
    if (const time_t period = periodOf(frequency))
        return period;
    return frequency == ICAL_MONTHLY_RECURRENCE ? 28 * day : 365 * day;
}

// The clock the rule runs on: its start's zone; floating times and dates read as UTC.
icaltimetype clockAt(time_t moment, const icaltimetype& start) {
    icaltimetype time = icaltimes::clockAt(moment, start.is_date ? nullptr : start.zone);
    time.zone = start.is_date ? nullptr : start.zone;
    return time;
}

// What a clock reads, in seconds, to count periods between two readings.
time_t reading(icaltimetype time) {
    time.is_date = 0;
    return icaltime_as_timet_with_zone(time, icaltimezone_get_utc_timezone());
}

// A rule of the next longer period that matches every period the given rule can match
// in: only the rule's limits that still limit at that length stay.
std::optional<icalrecurrencetype> coarser(icalrecurrencetype rule) {
    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        rule.freq = ICAL_MINUTELY_RECURRENCE;
        icalparts::clear(rule.by_second);
        break;
    case ICAL_MINUTELY_RECURRENCE:
        rule.freq = ICAL_HOURLY_RECURRENCE;
        icalparts::clear(rule.by_second);
        icalparts::clear(rule.by_minute);
        break;
    case ICAL_HOURLY_RECURRENCE:
        rule.freq = ICAL_DAILY_RECURRENCE;
        icalparts::clear(rule.by_second);
        icalparts::clear(rule.by_minute);
        icalparts::clear(rule.by_hour);
        icalparts::clear(rule.by_year_day);
        icalparts::clear(rule.by_week_no);
        break;
    default: return std::nullopt;
    }
    rule.interval = 1;
    rule.count = 0;
    rule.until = icaltime_null_time();
    icalparts::clear(rule.by_set_pos);
    return rule;
}

// The period of `frequency` that `time` falls in, from its first second.
icaltimetype periodStart(icaltimetype time, icalrecurrencetype_frequency frequency) {
    time.second = 0;
    if (frequency != ICAL_MINUTELY_RECURRENCE)
        time.minute = 0;
    if (frequency == ICAL_DAILY_RECURRENCE)
        time.hour = 0;
    return time;
}

// The values a rule repeating by seconds, minutes or hours gives for that same field.
short* ownValues(icalrecurrencetype& rule) {
    short* values = rule.freq == ICAL_SECONDLY_RECURRENCE   ? rule.by_second
                    : rule.freq == ICAL_MINUTELY_RECURRENCE ? rule.by_minute
                    : rule.freq == ICAL_HOURLY_RECURRENCE   ? rule.by_hour
                                                            : nullptr;
    return values && values[0] != ICAL_RECURRENCE_ARRAY_MAX ? values : nullptr;
}

// libical walks a rule until it finds an occurrence or passes UNTIL; an UNTIL at the end
// of what was asked for, or of what the budget allows, is what bounds its work.
void walk(const Series& series, icalrecurrencetype rule, time_t from, time_t to, Budget& budget, const Sink& sink,
          bool& more) {
    icaltimetype begin = series.start;
    const time_t period = periodOf(rule.freq) * std::max<short>(rule.interval, 1);
    // Begins on a step of its own near the time asked for, not at a start long before.
    if (period > 0 && !(begin.is_date && period % day != 0)) {
        const time_t ahead = reading(clockAt(from, begin)) - reading(begin);
        if (ahead > period)
            begin = icaltimes::later(begin, ahead / period * period);
    }
    // libical passes over the rest of the day or hour when the start's own field (the
    // hour of an hourly rule) is not the rule's first value: start there, a period back.
    if (const short* own = ownValues(rule); own && rule.interval <= 1 && !begin.is_date) {
        const icaltimetype was = begin;
        const bool seconds = rule.freq == ICAL_SECONDLY_RECURRENCE;
        const bool minutes = rule.freq == ICAL_MINUTELY_RECURRENCE;
        (seconds ? begin.second : minutes ? begin.minute : begin.hour) = own[0];
        if (icaltime_compare(begin, was) > 0)
            icaltime_adjust(&begin, minutes || seconds ? 0 : -1, minutes ? -1 : 0, seconds ? -1 : 0, 0);
    }
    const time_t startsAt = icaltimes::seconds(series.start);
    const time_t beginsAt = icaltimes::seconds(begin);
    const time_t shortest = shortestPeriodOf(rule.freq) * std::max<short>(rule.interval, 1);
    const long steps = static_cast<long>(std::max<time_t>(to - beginsAt, 0) / shortest) + 2;
    time_t end = to;
    if (steps > budget.steps) {
        end = beginsAt + static_cast<time_t>(budget.steps) * shortest;
        budget.steps = 0;
    } else {
        budget.steps -= steps;
    }
    if (icaltime_is_null_time(rule.until) || icaltimes::seconds(rule.until) > end) {
        rule.until = begin.is_date ? clockAt(end, begin)
                                   : icaltime_from_timet_with_zone(end, 0, icaltimezone_get_utc_timezone());
        rule.until.is_date = begin.is_date;
        if (!begin.is_date)
            rule.until.zone = icaltimezone_get_utc_timezone();
    }
    rule.count = 0;
    icalrecur_iterator* iterator = icalrecur_iterator_new(rule, begin);
    if (!iterator)
        return;
    for (icaltimetype next = icalrecur_iterator_next(iterator); !icaltime_is_null_time(next);
         next = icalrecur_iterator_next(iterator)) {
        const icaltimetype time = inZoneOf(next, series.start);
        const time_t at = icaltimes::seconds(time);
        if (at > end)
            break;
        // Nothing comes before the series' own start, where a walk may begin a period early.
        if (at < startsAt)
            continue;
        if (at >= from && !sink(at, time)) {
            more = false;
            break;
        }
    }
    icalrecur_iterator_free(iterator);
}

// A rule repeating within the hour or the day is tried only in the periods a coarser
// rule allows: a rule that never matches costs a few steps a day, not one a second.
void expand(const Series& series, const icalrecurrencetype& rule, time_t from, time_t to, Budget& budget,
            const Sink& sink, bool& more) {
    if (from > to || budget.steps <= 0 || !more)
        return;
    const std::optional<icalrecurrencetype> outer = coarser(rule);
    const time_t length = outer ? periodOf(outer->freq) : 0;
    if (!outer || to - from < length) {
        walk(series, rule, from, to, budget, sink, more);
        return;
    }
    const time_t outerFrom = icaltimes::seconds(periodStart(clockAt(from, series.start), outer->freq));
    expand(
        series, *outer, outerFrom, to, budget,
        [&](time_t, const icaltimetype& time) {
            const icaltimetype periodBegins = periodStart(time, outer->freq);
            const time_t begins = icaltimes::seconds(periodBegins);
            const time_t ends = icaltimes::seconds(icaltimes::later(periodBegins, length)) - 1;
            expand(series, rule, std::max(from, begins), std::min(to, ends), budget, sink, more);
            return more && budget.steps > 0;
        },
        more);
}

// Starts of the occurrences in [from, to] seconds, by their seconds: at most `most`, and
// no more work than the budget allows.
std::map<time_t, icaltimetype> starts(const Series& series, const CalendarTree& tree, time_t from, time_t to,
                                      std::size_t most, Budget& budget) {
    icalcomponent* component = series.component.get();
    std::map<time_t, icaltimetype> out;
    const auto take = [&](const icaltimetype& time) {
        const time_t at = icaltimes::seconds(time);
        if (at >= from && at <= to && !series.skips(at, time))
            out.emplace(at, time);
    };
    take(series.start);
    for (icalproperty* rule = first(component, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype recurrence = icalproperty_get_rrule(rule);
        if (recurrence.freq == ICAL_NO_RECURRENCE)
            continue;
        // A counted rule counts from its start, so it is walked from there.
        const time_t walkFrom = recurrence.count > 0 ? icaltimes::seconds(series.start) : from;
        bool more = true;
        if (const std::optional<icalrecurrencetype> days = icalparts::possibleDays(recurrence)) {
            bool possible = false;
            walk(
                series, *days, walkFrom, to, budget,
                [&](time_t, const icaltimetype&) {
                    possible = true;
                    return false;
                },
                more);
            if (!possible)
                continue;
            more = true;
        }
        int counted = 0;
        std::size_t found = 0;
        expand(
            series, recurrence, walkFrom, to, budget,
            [&](time_t at, const icaltimetype& time) {
                if (recurrence.count > 0 && ++counted > recurrence.count)
                    return false;
                if (at >= from && !series.skips(at, time)) {
                    out.emplace(at, time);
                    ++found;
                }
                return found < most;
            },
            more);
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
    while (out.size() > most)
        out.erase(std::prev(out.end()));
    return out;
}

bool repeatsWithinTheDay(const Series& series) {
    icalcomponent* component = series.component.get();
    for (icalproperty* rule = first(component, ICAL_RRULE_PROPERTY); rule;
         rule = icalcomponent_get_next_property(component, ICAL_RRULE_PROPERTY))
        if (const time_t period = periodOf(icalproperty_get_rrule(rule).freq); period > 0 && period < day)
            return true;
    return false;
}

// The seconds a shown day begins at, on the clock the series is shown by.
time_t dayBegins(const QDate& date, const Series& series) {
    const bool onThisClock = series.start.zone && !series.start.is_date;
    return QDateTime(date, QTime(0, 0), onThisClock ? Qt::LocalTime : Qt::UTC).toSecsSinceEpoch();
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

// The occurrence starting at `start`; none when its day is no real day.
std::optional<ScheduleEntry> occurrenceAt(const ScheduleEntry& series, const Series& parsed,
                                          const icaltimetype& start) {
    const std::optional<icaltimes::When> when = icaltimes::shown(icaltimes::later(start, parsed.shownAfter));
    if (!when)
        return std::nullopt;
    ScheduleEntry occurrence = series;
    occurrence.key = keyOf(series, start);
    occurrence.date = when->date;
    occurrence.time = when->time;
    occurrence.repeats = false;
    occurrence.occurrenceOf = series.key;
    occurrence.source.clear();
    occurrence.at = -1;
    occurrence.asRead = occurrence.values();
    return occurrence;
}

// The occurrences whose day lies in [from, to], in order.
QList<ScheduleEntry> occurrences(const ScheduleEntry& series, const Series& parsed, const CalendarTree& tree,
                                 const QDate& from, const QDate& to, std::size_t most, Budget& budget) {
    QList<ScheduleEntry> out;
    const time_t first = dayBegins(from, parsed) - parsed.shownAfter;
    const time_t last = dayBegins(to.addDays(1), parsed) - 1 - parsed.shownAfter;
    for (const auto& [seconds, start] : starts(parsed, tree, first, last, most, budget))
        if (std::optional<ScheduleEntry> occurrence = occurrenceAt(series, parsed, start);
            occurrence && occurrence->date >= from && occurrence->date <= to)
            out << *occurrence;
    return out;
}

}  // namespace

QList<ScheduleEntry> between(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from, const QDate& to,
                             int most) {
    const std::optional<Series> parsed = seriesOf(series, tree);
    Budget budget;
    return parsed ? occurrences(series, *parsed, tree, from, to, static_cast<std::size_t>(std::max(most, 1)), budget)
                  : QList<ScheduleEntry>();
}

QList<QDate> days(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from, const QDate& to,
                  const std::function<bool(const QString&)>& replaced, int replacements, const QSet<QDate>& known) {
    QList<QDate> out;
    const std::optional<Series> parsed = seriesOf(series, tree);
    if (!parsed)
        return out;
    // A rule repeating daily or less often is asked for every day left at once; one
    // repeating within the day a day at a time, so that a rule repeating every second
    // marks every day. From the last day found on when there were more.
    const bool withinTheDay = repeatsWithinTheDay(*parsed);
    Budget budget;
    for (QDate date = from; date <= to && budget.steps > 0;) {
        while (date <= to && known.contains(date))
            date = date.addDays(1);
        if (date > to)
            break;
        const auto most = static_cast<std::size_t>((withinTheDay ? 1 : date.daysTo(to) + 1) + replacements);
        const QList<ScheduleEntry> found = occurrences(series, *parsed, tree, date, to, most, budget);
        for (const ScheduleEntry& occurrence : found)
            if (!replaced(occurrence.key) && (out.isEmpty() || out.last() != occurrence.date))
                out << occurrence.date;
        if (found.size() < static_cast<qsizetype>(most))
            break;
        // A day whose first ones were all replaced is looked at again from its start.
        date = !out.isEmpty() && out.last() == found.last().date ? found.last().date.addDays(1) : found.last().date;
    }
    return out;
}

std::optional<ScheduleEntry> latest(const ScheduleEntry& series, const CalendarTree& tree, const QDate& from,
                                    const QDate& to, const std::function<bool(const QString&)>& replaced, int most) {
    const std::optional<Series> parsed = seriesOf(series, tree);
    if (!parsed)
        return std::nullopt;
    const auto atMost = static_cast<std::size_t>(std::max(most, 1));
    Budget budget;
    // The last of the first `count` occurrences in [start, end] that `replaced` does not
    // name; `full` when there were that many. Only that one becomes an entry.
    bool full = false;
    const auto lastIn = [&](const QDate& start, const QDate& end, std::size_t count) -> std::optional<ScheduleEntry> {
        const time_t first = dayBegins(start, *parsed) - parsed->shownAfter;
        const time_t last = dayBegins(end.addDays(1), *parsed) - 1 - parsed->shownAfter;
        const std::map<time_t, icaltimetype> found = starts(*parsed, tree, first, last, count, budget);
        full = found.size() >= count;
        for (auto at = found.rbegin(); at != found.rend(); ++at)
            if (std::optional<ScheduleEntry> occurrence = occurrenceAt(series, *parsed, at->second);
                occurrence && occurrence->date >= start && occurrence->date <= end && !replaced(occurrence->key))
                return occurrence;
        return std::nullopt;
    };
    // Back from the end in spans of days doubling in length, as the first occurrences of
    // a long span are not its last; past a fortnight, a rule repeating daily or less often
    // has few left and is looked at whole. A span holding more than can be shown is looked
    // at from its last day alone.
    const bool withinTheDay = repeatsWithinTheDay(*parsed);
    QDate end = to;
    qint64 span = 1;
    while (end >= from && budget.steps > 0) {
        const bool rest = !withinTheDay && span > 8;
        const QDate start = rest ? from : std::max(from, end.addDays(1 - span));
        std::optional<ScheduleEntry> last = lastIn(start, end, rest ? mostOccurrences : atMost);
        if (full && start < end) {
            span = 1;
            continue;
        }
        if (last)
            return last;
        end = start.addDays(-1);
        span *= 2;
    }
    return std::nullopt;
}

std::optional<ScheduleEntry> single(const ScheduleEntry& series, const CalendarTree& tree, const QString& key,
                                    const QDateTime& now) {
    const std::optional<Series> parsed = seriesOf(series, tree);
    if (!parsed)
        return std::nullopt;
    const std::optional<icaltimetype> start = startOf(series, *parsed, key);
    if (!start)
        return std::nullopt;
    // Only a start the series really has names an occurrence.
    Budget budget;
    const time_t at = icaltimes::seconds(*start);
    const auto found = starts(*parsed, tree, at, at, 1, budget);
    std::optional<ScheduleEntry> occurrence =
        found.empty() ? std::nullopt : occurrenceAt(series, *parsed, found.begin()->second);
    if (!occurrence || occurrence->key != key)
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

    occurrence->source = text.text();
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
