#pragma once

#include <QByteArray>
#include <QString>

#include <libical/ical.h>

#include <vector>

// A calendar's own time zones are expanded by libical rule by rule, from each rule's
// start to years past those asked for. Real zones change at most a few times a year; a
// rule that changes more often, or never, would cost libical minutes and gigabytes.
namespace zonerules {

// Rule-by-rule expansions of zones one file may cost: each rule checked takes its years.
constexpr long mostRuleYears = 200000;

// Whether libical may expand the VTIMEZONE's rules: each of its STANDARD and DAYLIGHT
// parts changes at most monthly and matches some day. `ruleYears` is what this file's
// zones may still cost; a zone past it is not expanded either.
bool expandable(icalcomponent* vtimezone, long& ruleYears);

// The offset from UTC, in seconds, of the zone's part that starts last.
int lastOffset(icalcomponent* vtimezone);

// A zone whose rules were not expanded, and what its times are shown by instead.
struct StandIn {
    QByteArray tzid;
    // The IANA zone of that name; empty when there is none.
    QByteArray iana;
    int offset = 0;
};

// The one line the window shows about them; empty when there are none.
QString note(const std::vector<StandIn>& standIns);

}  // namespace zonerules
