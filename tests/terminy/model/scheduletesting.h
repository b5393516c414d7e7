#pragma once

#include "terminy/model/scheduleentry.h"

#include <QByteArray>
#include <QString>

#include <libical/ical.h>
#include <sys/resource.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Reads what the program wrote with libical itself, as another calendar program would.
struct ParsedCalendar {
    struct Free {
        void operator()(icalcomponent* component) const { icalcomponent_free(component); }
    };
    std::unique_ptr<icalcomponent, Free> root;

    explicit ParsedCalendar(const QByteArray& bytes) : root(icalparser_parse_string(bytes.constData())) {}

    std::vector<icalcomponent*> components(icalcomponent_kind kind) const {
        std::vector<icalcomponent*> out;
        for (icalcomponent* c = icalcomponent_get_first_component(root.get(), kind); c;
             c = icalcomponent_get_next_component(root.get(), kind))
            out.push_back(c);
        return out;
    }

    static QString summary(icalcomponent* c) { return QString::fromUtf8(icalcomponent_get_summary(c)); }
    static QString value(icalcomponent* c, icalproperty_kind kind) {
        icalproperty* p = icalcomponent_get_first_property(c, kind);
        return p ? QString::fromUtf8(icalproperty_get_value_as_string(p)) : QString();
    }
};

// An entry as made here: its UID is its key.
inline ScheduleEntry entry(const QString& uid, QDate date, std::optional<QTime> time, const QString& text,
                           bool done = false) {
    ScheduleEntry e;
    e.uid = e.key = uid;
    e.date = date;
    e.time = time;
    e.text = text;
    e.done = done;
    return e;
}

// The computer's clock set to a zone while it lives, as TZ sets it for a program.
class LocalZone {
public:
    explicit LocalZone(const char* zone) {
        if (const char* was = std::getenv("TZ"))
            was_ = was;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (was_)
            setenv("TZ", was_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    std::optional<std::string> was_;
};

// CPU seconds this process has used, to bound work that must not grow with a hostile file.
inline double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}
