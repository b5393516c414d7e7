#pragma once

#include <QByteArray>

#include <libical/ical.h>

#include <memory>
#include <optional>
#include <vector>

class CalendarTree;

// Small pieces of libical the codec and the recurrences share.
namespace icalparts {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

struct PropertyFree {
    void operator()(icalproperty* property) const { icalproperty_free(property); }
};
using Property = std::unique_ptr<icalproperty, PropertyFree>;

// One component of text on its own; null when libical cannot read it.
Component parse(const QByteArray& text);

icalproperty* first(icalcomponent* component, icalproperty_kind kind);

// The property as one content line, folded, ending in CR LF.
QByteArray line(icalproperty* property);

// The time a property holds, its TZID resolved against the file's zones.
icaltimetype timeOf(icalproperty* property, const CalendarTree& tree);

// The time an entry is shown at: DUE of a task (its start when it has none),
// DTSTART of an event.
icalproperty_kind shownProperty(icalcomponent* component);
// The time its occurrences count from: DTSTART, or a task's DUE when it has no start.
icalproperty_kind baseProperty(icalcomponent* component);

// The TZIDs the component's properties and those of its alarms name, each once.
std::vector<QByteArray> zoneNames(icalcomponent* component);

// libical's definition of the zone as a VTIMEZONE named `tzid`, ending in CR LF.
std::optional<QByteArray> definition(icaltimezone* zone, const QByteArray& tzid);

// Empties one of a rule's BY lists.
inline void clear(short* values) { values[0] = ICAL_RECURRENCE_ARRAY_MAX; }

// A daily rule matching every day a rule by weeks, months or years can fall on: libical
// walks one that matches no day at all (the 31st of April) for centuries.
std::optional<icalrecurrencetype> possibleDays(icalrecurrencetype rule);

// A time-valued property that takes `time` and the zone parameter `like` has.
Property timeProperty(icalproperty_kind kind, const icaltimetype& time, icalproperty* like);

}  // namespace icalparts
