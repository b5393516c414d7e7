#include "terminy/model/zonerules.h"

#include "terminy/model/icalparts.h"
#include "terminy/model/icaltimes.h"

#include <QStringList>

#include <algorithm>
#include <cstdlib>

namespace zonerules {
namespace {

// Parts with rules one zone may have; the tz database's own have a handful.
constexpr int mostRuledParts = 64;
// Years a rule is looked at for a day it may fall on: a leap day needs four.
constexpr int yearsLookedAt = 4;
// Days in a year a zone's rule may fall on: the last Sunday of every month is 53 at most.
constexpr int mostPossibleDaysAYear = 62;
// What looking at one rule costs at least, in years of the budget, however late it starts.
constexpr long leastCost = 40;

bool any(const short* values) { return values[0] != ICAL_RECURRENCE_ARRAY_MAX; }
bool several(const short* values) { return any(values) && values[1] != ICAL_RECURRENCE_ARRAY_MAX; }

bool ordinalDays(const icalrecurrencetype& rule) {
    for (const short* day = rule.by_day; *day != ICAL_RECURRENCE_ARRAY_MAX; ++day)
        if (icalrecurrencetype_day_position(*day) != 0)
            return true;
    return false;
}

// Days the rule may fall on in its first years, counted up to one past the most a zone has.
int possibleDays(const icalrecurrencetype& rule, icaltimetype start) {
    std::optional<icalrecurrencetype> days = icalparts::possibleDays(rule);
    if (!days)
        return 0;
    start.zone = nullptr;
    days->until = start;
    days->until.year += yearsLookedAt;
    icalrecur_iterator* iterator = icalrecur_iterator_new(*days, start);
    if (!iterator)
        return 0;
    int found = 0;
    while (found <= mostPossibleDaysAYear * yearsLookedAt && !icaltime_is_null_time(icalrecur_iterator_next(iterator)))
        ++found;
    icalrecur_iterator_free(iterator);
    return found;
}

// libical walks a monthly rule that matches no day to its last year, whatever its end,
// so only the forms zones use pass: by month, day of the month and weekday, at one time of day.
bool likeAZone(const icalrecurrencetype& rule, const icaltimetype& start) {
    if (rule.freq != ICAL_MONTHLY_RECURRENCE && rule.freq != ICAL_YEARLY_RECURRENCE)
        return false;
    if (any(rule.by_set_pos) || any(rule.by_week_no) || any(rule.by_year_day) || several(rule.by_hour) ||
        several(rule.by_minute) || several(rule.by_second))
        return false;
    if (rule.freq == ICAL_MONTHLY_RECURRENCE && ordinalDays(rule) && any(rule.by_month_day))
        return false;
    const int days = possibleDays(rule, start);
    return days > 0 && days <= mostPossibleDaysAYear * yearsLookedAt;
}

std::vector<icalcomponent*> parts(icalcomponent* vtimezone) {
    std::vector<icalcomponent*> out;
    for (icalcomponent* part = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); part;
         part = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT))
        if (icalcomponent_isa(part) == ICAL_XSTANDARD_COMPONENT || icalcomponent_isa(part) == ICAL_XDAYLIGHT_COMPONENT)
            out.push_back(part);
    return out;
}

}  // namespace

bool expandable(icalcomponent* vtimezone, long& ruleYears) {
    int ruled = 0;
    for (icalcomponent* part : parts(vtimezone)) {
        icalproperty* start = icalparts::first(part, ICAL_DTSTART_PROPERTY);
        for (icalproperty* rule = icalparts::first(part, ICAL_RRULE_PROPERTY); rule;
             rule = icalcomponent_get_next_property(part, ICAL_RRULE_PROPERTY)) {
            if (!start || ++ruled > mostRuledParts || ruleYears <= 0)
                return false;
            const icaltimetype from = icalproperty_get_dtstart(start);
            ruleYears -= std::max<long>(leastCost, icaltimes::lastExpandedYear - from.year + 1);
            if (!likeAZone(icalproperty_get_rrule(rule), from))
                return false;
        }
    }
    return ruleYears >= 0;
}

int lastOffset(icalcomponent* vtimezone) {
    icaltimetype latest = icaltime_null_time();
    int offset = 0;
    for (icalcomponent* part : parts(vtimezone)) {
        icalproperty* start = icalparts::first(part, ICAL_DTSTART_PROPERTY);
        icalproperty* to = icalparts::first(part, ICAL_TZOFFSETTO_PROPERTY);
        if (!to)
            continue;
        const icaltimetype from = start ? icalproperty_get_dtstart(start) : icaltime_null_time();
        if (icaltime_is_null_time(latest) || icaltime_compare(from, latest) >= 0) {
            latest = from;
            offset = icalproperty_get_tzoffsetto(to);
        }
    }
    return offset;
}

namespace {

QString offsetText(int offset) {
    const int minutes = std::abs(offset) / 60;
    return QStringLiteral("UTC%1%2:%3")
        .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString note(const std::vector<StandIn>& standIns) {
    if (standIns.empty())
        return {};
    if (standIns.size() == 1) {
        const StandIn& one = standIns.front();
        const QString by = one.iana.isEmpty() ? QStringLiteral("przesunięcia %1").arg(offsetText(one.offset))
                                              : QStringLiteral("strefy %1").arg(QString::fromUtf8(one.iana));
        return QStringLiteral("Wpisy w strefie „%1” pokazano według %2: reguły tej strefy w pliku są błędne.")
            .arg(QString::fromUtf8(one.tzid), by);
    }
    QStringList names;
    for (const StandIn& standIn : standIns)
        names << QStringLiteral("„%1”").arg(QString::fromUtf8(standIn.tzid));
    return QStringLiteral(
               "Wpisy w strefach %1 pokazano według stref o tych nazwach lub ich ostatniego przesunięcia: "
               "reguły tych stref w pliku są błędne.")
        .arg(names.join(QStringLiteral(", ")));
}

}  // namespace zonerules
