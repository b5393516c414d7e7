#pragma once

#include "terminy/model/icstext.h"

#include <QByteArray>

#include <libical/ical.h>

#include <memory>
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
    // The zone a TZID names: the file's own VTIMEZONE, else libical's of that name.
    icaltimezone* zone(const char* tzid) const;

private:
    icalcomponent* root_ = nullptr;
    std::vector<icalcomponent*> calendars_;
    std::vector<Placed> components_;
    qsizetype newEntriesAt_ = 0;
};
