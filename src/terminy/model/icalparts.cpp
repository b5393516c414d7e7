/*
 * Wraps the pieces of libical that need care with ownership or with choosing between properties.
 * Components and properties made here are held by unique pointers, and text from libical is copied
 * and its buffer freed. The choice between DUE and DTSTART is made in one place, so showing an
 * entry and counting its occurrences follow the same rule.
 */
#include "terminy/model/icalparts.h"

#include "terminy/model/calendartree.h"

#include <algorithm>

namespace icalparts {

Component parse(const QByteArray& text) { return Component(icalparser_parse_string(text.constData())); }

// Also starts the walk that icalcomponent_get_next_property goes on with, so calling it on the
// same component inside such a loop starts that loop over.
icalproperty* first(icalcomponent* component, icalproperty_kind kind) {
    return icalcomponent_get_first_property(component, kind);
}

QByteArray line(icalproperty* property) {
    // The _r form returns a buffer the caller owns, so it is freed once copied.
    char* text = icalproperty_as_ical_string_r(property);
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

icaltimetype timeOf(icalproperty* property, const CalendarTree& tree) {
    if (!property)
        return icaltime_null_time();
    icaltimetype time = icalvalue_get_datetimedate(icalproperty_get_value(property));
    // A date or a UTC time needs no zone. A time with no TZID, or with one the tree cannot
    // resolve, is left without a zone and is read as a plain clock time.
    if (const icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        tzid && !time.is_date && !icaltime_is_utc(time))
        time.zone = tree.zone(icalparameter_get_tzid(tzid));
    return time;
}

icalproperty_kind shownProperty(icalcomponent* component) {
    // A task with neither time also gives DUE, so the property named here may be absent and
    // first() then returns null.
    if (icalcomponent_isa(component) == ICAL_VTODO_COMPONENT &&
        (first(component, ICAL_DUE_PROPERTY) || !first(component, ICAL_DTSTART_PROPERTY)))
        return ICAL_DUE_PROPERTY;
    return ICAL_DTSTART_PROPERTY;
}

// A task with both times is shown at its DUE but counted from its DTSTART, so the two functions
// can differ for one component.
icalproperty_kind baseProperty(icalcomponent* component) {
    return first(component, ICAL_DTSTART_PROPERTY) ? ICAL_DTSTART_PROPERTY : shownProperty(component);
}

std::vector<QByteArray> zoneNames(icalcomponent* component) {
    std::vector<QByteArray> out;
    const auto note = [&out](const QByteArray& name) {
        if (std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    };
    for (icalproperty* property = first(component, ICAL_ANY_PROPERTY); property;
         property = icalcomponent_get_next_property(component, ICAL_ANY_PROPERTY))
        if (const icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER))
            note(icalparameter_get_tzid(tzid));
    // Alarms and other inner parts are searched by recursion, and note() drops names already found
    // outside.
    for (icalcomponent* inner = icalcomponent_get_first_component(component, ICAL_ANY_COMPONENT); inner;
         inner = icalcomponent_get_next_component(component, ICAL_ANY_COMPONENT))
        for (const QByteArray& name : zoneNames(inner))
            note(name);
    return out;
}

std::optional<QByteArray> definition(icaltimezone* zone, const QByteArray& tzid) {
    icalcomponent* known = zone ? icaltimezone_get_component(zone) : nullptr;
    if (!known)
        return std::nullopt;
    // A clone is renamed because the definition belongs to the zone, which others go on using.
    const Component copy(icalcomponent_new_clone(known));
    if (icalproperty* name = first(copy.get(), ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(name, tzid.constData());
    char* text = icalcomponent_as_ical_string_r(copy.get());
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// The result may match too many days but never too few: limits by month and day of month stay, the
// others go. The 31st of April stays impossible, so a daily walk shows it at once. A weekday with
// a position, such as 18 for the second Monday (2 * 8 + 2), becomes plain Monday, 2. Rules that
// are daily or finer give nothing.
std::optional<icalrecurrencetype> possibleDays(icalrecurrencetype rule) {
    if (rule.freq != ICAL_WEEKLY_RECURRENCE && rule.freq != ICAL_MONTHLY_RECURRENCE &&
        rule.freq != ICAL_YEARLY_RECURRENCE)
        return std::nullopt;
    rule.freq = ICAL_DAILY_RECURRENCE;
    for (short* values :
         {rule.by_second, rule.by_minute, rule.by_hour, rule.by_year_day, rule.by_week_no, rule.by_set_pos})
        clear(values);
    // "The second Monday" falls on a Monday.
    for (short* day = rule.by_day; *day != ICAL_RECURRENCE_ARRAY_MAX; ++day)
        *day = static_cast<short>(icalrecurrencetype_day_day_of_week(*day));
    // An interval, a count or an end could hide a day that the rule's pattern allows.
    rule.interval = 1;
    rule.count = 0;
    rule.until = icaltime_null_time();
    return rule;
}

Property timeProperty(icalproperty_kind kind, const icaltimetype& time, icalproperty* like) {
    // A property of the same kind is cloned with its other parameters; without `like` a bare one
    // is made.
    Property out(like ? icalproperty_new_clone(like) : icalproperty_new(kind));
    if (like && icalproperty_isa(like) != kind) {
        // Another property's parameters: only its zone carries over.
        Property fresh(icalproperty_new(kind));
        if (const icalparameter* tzid = icalproperty_get_first_parameter(like, ICAL_TZID_PARAMETER))
            icalproperty_add_parameter(fresh.get(), icalparameter_new_clone(const_cast<icalparameter*>(tzid)));
        out = std::move(fresh);
    }
    icalproperty_set_value(out.get(), icalvalue_new_datetimedate(time));
    // The clone may still say VALUE=DATE while the new value has a time, or the reverse; libical
    // writes the type from the value itself.
    icalproperty_remove_parameter_by_kind(out.get(), ICAL_VALUE_PARAMETER);
    // iCalendar allows no TZID on a date or a UTC time, so one taken from `like` must go.
    if (time.is_date || icaltime_is_utc(time))
        icalproperty_remove_parameter_by_kind(out.get(), ICAL_TZID_PARAMETER);
    return out;
}

}  // namespace icalparts
