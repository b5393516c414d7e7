#pragma once

#include "terminy/model/icstext.h"
#include "terminy/model/zonerules.h"

#include <QByteArray>

#include <libical/ical.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

// A calendar file as libical reads it, each component beside the bytes it came from;
// kept with a schedule for what needs the file's rules and time zones.
class CalendarTree {
public:
    struct Placed {
        icalcomponent* component;
        icstext::Span span;
        // Index into calendars(): the VCALENDAR it stands in.
        std::size_t calendar;
    };

    // Throws ics::Damaged for anything libical would have to guess about or drop a
    // part of, and where libical's reading and the text do not agree.
    explicit CalendarTree(const QByteArray& bytes);
    ~CalendarTree();
    CalendarTree(const CalendarTree&) = delete;
    CalendarTree& operator=(const CalendarTree&) = delete;

    const std::vector<icalcomponent*>& calendars() const { return calendars_; }
    const std::vector<Placed>& components() const { return components_; }
    // Where the first calendar's END line starts: new entries go there.
    qsizetype newEntriesAt() const { return newEntriesAt_; }
    // Where zones for entries from elsewhere go: before the first calendar's first component.
    qsizetype newZonesAt() const { return newZonesAt_; }
    // The zone a TZID names: the file's own VTIMEZONE, else libical's of that name or
    // of the zone a Windows name stands for. An own zone whose rules libical may not
    // expand is stood in for by libical's of its name, else by its last offset.
    icaltimezone* zone(const char* tzid) const;
    // The own zones stood in for so far, each once, in the order they were first asked for.
    const std::vector<zonerules::StandIn>& standIns() const { return standIns_; }
    // Whether the first calendar, where new entries go, has a VTIMEZONE of that TZID.
    bool defines(const QByteArray& tzid) const;
    // The text of the file's own VTIMEZONE of that TZID.
    std::optional<QByteArray> definition(const QByteArray& tzid) const;

private:
    icalcomponent* root_ = nullptr;
    std::vector<icalcomponent*> calendars_;
    std::vector<Placed> components_;
    qsizetype newEntriesAt_ = 0;
    qsizetype newZonesAt_ = 0;
    std::map<QByteArray, QByteArray> definitions_;
    // Own zones as checked, by TZID: the zone itself or what stands in for it.
    mutable std::map<QByteArray, icaltimezone*> checked_;
    mutable std::vector<zonerules::StandIn> standIns_;
    struct ZoneFree {
        void operator()(icaltimezone* zone) const { icaltimezone_free(zone, 1); }
    };
    mutable std::vector<std::unique_ptr<icaltimezone, ZoneFree>> fixedZones_;
    mutable long ruleYears_ = zonerules::mostRuleYears;

    icaltimezone* checked(const QByteArray& tzid, icaltimezone* own) const;
    icaltimezone* fixedZone(const QByteArray& tzid, int offset) const;
};
