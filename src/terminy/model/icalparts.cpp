#include "terminy/model/icalparts.h"

#include "terminy/model/calendartree.h"

namespace icalparts {

Component parse(const QByteArray& text) { return Component(icalparser_parse_string(text.constData())); }

icalproperty* first(icalcomponent* component, icalproperty_kind kind) {
    return icalcomponent_get_first_property(component, kind);
}

QByteArray line(icalproperty* property) {
    char* text = icalproperty_as_ical_string_r(property);
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

icaltimetype timeOf(icalproperty* property, const CalendarTree& tree) {
    if (!property)
        return icaltime_null_time();
    icaltimetype time = icalvalue_get_datetimedate(icalproperty_get_value(property));
    if (const icalparameter* tzid = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
        tzid && !time.is_date && !icaltime_is_utc(time))
        time.zone = tree.zone(icalparameter_get_tzid(tzid));
    return time;
}

icalproperty_kind shownProperty(icalcomponent* component) {
    if (icalcomponent_isa(component) == ICAL_VTODO_COMPONENT &&
        (first(component, ICAL_DUE_PROPERTY) || !first(component, ICAL_DTSTART_PROPERTY)))
        return ICAL_DUE_PROPERTY;
    return ICAL_DTSTART_PROPERTY;
}

icalproperty_kind baseProperty(icalcomponent* component) {
    return first(component, ICAL_DTSTART_PROPERTY) ? ICAL_DTSTART_PROPERTY : shownProperty(component);
}

Property timeProperty(icalproperty_kind kind, const icaltimetype& time, icalproperty* like) {
    Property out(like ? icalproperty_new_clone(like) : icalproperty_new(kind));
    if (like && icalproperty_isa(like) != kind) {
        // Another property's parameters: only its zone carries over.
        Property fresh(icalproperty_new(kind));
        if (const icalparameter* tzid = icalproperty_get_first_parameter(like, ICAL_TZID_PARAMETER))
            icalproperty_add_parameter(fresh.get(), icalparameter_new_clone(const_cast<icalparameter*>(tzid)));
        out = std::move(fresh);
    }
    icalproperty_set_value(out.get(), icalvalue_new_datetimedate(time));
    icalproperty_remove_parameter_by_kind(out.get(), ICAL_VALUE_PARAMETER);
    if (time.is_date || icaltime_is_utc(time))
        icalproperty_remove_parameter_by_kind(out.get(), ICAL_TZID_PARAMETER);
    return out;
}

}  // namespace icalparts
