#include "model/icscodec.h"

#include "product/product_settings.h"

#include <QHash>
#include <QStringDecoder>
#include <QUuid>

#include <libical/ical.h>

#include <memory>
#include <vector>

namespace ics {
namespace {

struct ComponentFree {
    void operator()(icalcomponent* component) const { icalcomponent_free(component); }
};
using Component = std::unique_ptr<icalcomponent, ComponentFree>;

QByteArray text(icalcomponent* component) {
    char* serialised = icalcomponent_as_ical_string_r(component);
    QByteArray out(serialised);
    icalmemory_free_buffer(serialised);
    return out;
}

icalproperty* first(icalcomponent* component, icalproperty_kind kind) {
    return icalcomponent_get_first_property(component, kind);
}

void removeAll(icalcomponent* component, icalproperty_kind kind) {
    while (icalproperty* property = first(component, kind)) {
        icalcomponent_remove_property(component, property);
        icalproperty_free(property);
    }
}

void replace(icalcomponent* component, icalproperty* fresh) {
    removeAll(component, icalproperty_isa(fresh));
    icalcomponent_add_property(component, fresh);
}

std::vector<icalcomponent*> children(icalcomponent* parent, icalcomponent_kind kind) {
    std::vector<icalcomponent*> out;
    for (icalcomponent* child = icalcomponent_get_first_component(parent, kind); child;
         child = icalcomponent_get_next_component(parent, kind))
        out.push_back(child);
    return out;
}

QString describe(icalproperty* error) {
    const icalparameter* type = icalproperty_get_first_parameter(error, ICAL_XLICERRORTYPE_PARAMETER);
    QString what;
    switch (type ? icalparameter_get_xlicerrortype(type) : ICAL_XLICERRORTYPE_NONE) {
    case ICAL_XLICERRORTYPE_COMPONENTPARSEERROR: what = QStringLiteral("jedna z jego części ma błędną budowę"); break;
    case ICAL_XLICERRORTYPE_PROPERTYPARSEERROR: what = QStringLiteral("jeden z wierszy ma nieznaną nazwę"); break;
    case ICAL_XLICERRORTYPE_PARAMETERNAMEPARSEERROR:
    case ICAL_XLICERRORTYPE_PARAMETERVALUEPARSEERROR:
        what = QStringLiteral("jeden z wierszy ma błędny parametr");
        break;
    case ICAL_XLICERRORTYPE_VALUEPARSEERROR: what = QStringLiteral("jeden z wierszy ma nieczytelną wartość"); break;
    default: what = QStringLiteral("zawiera nieczytelne dane"); break;
    }
    // libical's own words help whoever repairs the file.
    return QStringLiteral("%1 (%2)").arg(what, QString::fromUtf8(icalproperty_get_xlicerror(error)).simplified());
}

QString firstError(icalcomponent* component) {
    if (icalproperty* error = first(component, ICAL_XLICERROR_PROPERTY))
        return describe(error);
    for (icalcomponent* child : children(component, ICAL_ANY_COMPONENT))
        if (QString found = firstError(child); !found.isEmpty())
            return found;
    return {};
}

void checkWhole(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8(bytes));
    if (utf8.hasError() || bytes.contains('\0'))
        throw Damaged(QStringLiteral("jego tekst nie jest zapisany w kodowaniu UTF-8"));
    const QByteArray trimmed = bytes.trimmed().toUpper();
    if (!trimmed.startsWith("BEGIN:VCALENDAR"))
        throw Damaged(QStringLiteral("to nie jest plik kalendarza w formacie iCalendar"));
    if (!trimmed.endsWith("END:VCALENDAR"))
        throw Damaged(QStringLiteral("plik jest niekompletny, brak jego zakończenia"));
}

// The time an entry is due: DUE of a task (its start when it has none), DTSTART of an event.
icalproperty_kind timeProperty(icalcomponent* component) {
    if (icalcomponent_isa(component) == ICAL_VTODO_COMPONENT &&
        (first(component, ICAL_DUE_PROPERTY) || !first(component, ICAL_DTSTART_PROPERTY)))
        return ICAL_DUE_PROPERTY;
    return ICAL_DTSTART_PROPERTY;
}

bool setWhen(ScheduleEntry& entry, icalcomponent* component) {
    const bool due = timeProperty(component) == ICAL_DUE_PROPERTY;
    const icaltimetype when = due ? icalcomponent_get_due(component) : icalcomponent_get_dtstart(component);
    if (icaltime_is_null_time(when) || !icaltime_is_valid_time(when))
        return false;
    if (when.is_date) {
        entry.date = QDate(when.year, when.month, when.day);
    } else if (when.zone) {
        // Zoned times are shown as the clock on this computer reads them.
        const QDateTime local =
            QDateTime::fromSecsSinceEpoch(icaltime_as_timet_with_zone(when, when.zone), Qt::UTC).toLocalTime();
        entry.date = local.date();
        entry.time = local.time();
    } else {
        entry.date = QDate(when.year, when.month, when.day);
        entry.time = QTime(when.hour, when.minute, when.second);
    }
    return entry.date.isValid() && (!entry.time || entry.time->isValid());
}

std::optional<ScheduleEntry> entryOf(icalcomponent* component) {
    const icalcomponent_kind kind = icalcomponent_isa(component);
    if (kind != ICAL_VTODO_COMPONENT && kind != ICAL_VEVENT_COMPONENT)
        return std::nullopt;
    ScheduleEntry entry;
    if (!setWhen(entry, component))
        return std::nullopt;
    entry.uid = QString::fromUtf8(icalcomponent_get_uid(component));
    entry.text = QString::fromUtf8(icalcomponent_get_summary(component));
    if (kind == ICAL_VTODO_COMPONENT) {
        icalproperty* completed = first(component, ICAL_COMPLETED_PROPERTY);
        entry.done = completed || icalcomponent_get_status(component) == ICAL_STATUS_COMPLETED;
        if (completed)
            entry.completed = QDateTime::fromSecsSinceEpoch(
                icaltime_as_timet_with_zone(icalproperty_get_completed(completed), icaltimezone_get_utc_timezone()),
                Qt::UTC);
        entry.source = text(component);
    }
    entry.key = entry.uid;
    const icaltimetype recurrence = icalcomponent_get_recurrenceid(component);
    if (!icaltime_is_null_time(recurrence))
        entry.key += QLatin1Char('/') + QString::fromUtf8(icaltime_as_ical_string(recurrence));
    return entry;
}

// Two components with one identity (a file merged by hand) stay two entries.
void makeKeysUnique(QList<ScheduleEntry>& entries) {
    QHash<QString, int> seen;
    for (ScheduleEntry& entry : entries)
        if (const int count = seen[entry.key]++; count > 0)
            entry.key += QStringLiteral("#%1").arg(count);
}

icaltimetype icalTime(const QDate& date, const std::optional<QTime>& time) {
    icaltimetype out = time ? icaltime_null_time() : icaltime_null_date();
    out.year = date.year();
    out.month = date.month();
    out.day = date.day();
    if (time) {
        out.hour = time->hour();
        out.minute = time->minute();
        out.second = time->second();
    }
    return out;
}

icaltimetype utcTime(const QDateTime& moment) {
    return icaltime_from_timet_with_zone(moment.toSecsSinceEpoch(), 0, icaltimezone_get_utc_timezone());
}

Component taskFor(const ScheduleEntry& entry) {
    Component task(entry.source.isEmpty() ? nullptr : icalparser_parse_string(entry.source.constData()));
    if (!task || icalcomponent_isa(task.get()) != ICAL_VTODO_COMPONENT)
        task.reset(icalcomponent_new(ICAL_VTODO_COMPONENT));
    return task;
}

void setTime(icalcomponent* task, const ScheduleEntry& entry) {
    const icaltimetype when = icalTime(entry.date, entry.time);
    if (timeProperty(task) == ICAL_DTSTART_PROPERTY) {
        replace(task, icalproperty_new_dtstart(when));
        return;
    }
    replace(task, icalproperty_new_due(when));
    removeAll(task, ICAL_DURATION_PROPERTY);
    if (icalproperty* start = first(task, ICAL_DTSTART_PROPERTY);
        start && icaltime_compare(icalproperty_get_dtstart(start), when) > 0)
        removeAll(task, ICAL_DTSTART_PROPERTY);
}

void setDone(icalcomponent* task, const ScheduleEntry& entry, const QDateTime& now) {
    if (entry.done) {
        replace(task, icalproperty_new_status(ICAL_STATUS_COMPLETED));
        replace(task, icalproperty_new_completed(utcTime(entry.completed.isValid() ? entry.completed : now)));
        replace(task, icalproperty_new_percentcomplete(100));
        return;
    }
    removeAll(task, ICAL_COMPLETED_PROPERTY);
    if (icalproperty* percent = first(task, ICAL_PERCENTCOMPLETE_PROPERTY);
        percent && icalproperty_get_percentcomplete(percent) >= 100)
        removeAll(task, ICAL_PERCENTCOMPLETE_PROPERTY);
    const icalproperty* status = first(task, ICAL_STATUS_PROPERTY);
    if (!status || icalcomponent_get_status(task) == ICAL_STATUS_COMPLETED)
        replace(task, icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
}

icalcomponent* taskOf(const ScheduleEntry& entry, const QDateTime& now) {
    Component task = taskFor(entry);
    icalcomponent_set_uid(task.get(), (entry.uid.isEmpty() ? newUid() : entry.uid).toUtf8().constData());
    icalcomponent_set_dtstamp(task.get(), utcTime(now));
    icalcomponent_set_summary(task.get(), entry.text.toUtf8().constData());
    setTime(task.get(), entry);
    setDone(task.get(), entry, now);
    return task.release();
}

bool hasName(icalcomponent* calendar) {
    for (icalproperty* property = first(calendar, ICAL_X_PROPERTY); property;
         property = icalcomponent_get_next_property(calendar, ICAL_X_PROPERTY))
        if (qstricmp(icalproperty_get_x_name(property), "X-WR-CALNAME") == 0)
            return true;
    return false;
}

}  // namespace

Schedule read(const QByteArray& raw) {
    QByteArray bytes = raw;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    if (bytes.trimmed().isEmpty())
        return {};
    checkWhole(bytes);
    const Component root(icalparser_parse_string(bytes.constData()));
    if (!root)
        throw Damaged(QStringLiteral("jego części nie są poprawnie zamknięte"));
    if (icalcomponent_count_errors(root.get()) > 0)
        throw Damaged(firstError(root.get()));

    // Several calendars in one file become one: the first keeps what the others bring.
    const bool several = icalcomponent_isa(root.get()) == ICAL_XROOT_COMPONENT;
    const std::vector<icalcomponent*> calendars =
        several ? children(root.get(), ICAL_VCALENDAR_COMPONENT) : std::vector<icalcomponent*>{root.get()};
    if (calendars.empty() || icalcomponent_isa(calendars.front()) != ICAL_VCALENDAR_COMPONENT)
        throw Damaged(QStringLiteral("to nie jest plik kalendarza w formacie iCalendar"));
    icalcomponent* frame = calendars.front();

    Schedule schedule;
    for (icalcomponent* calendar : calendars) {
        for (icalcomponent* component : children(calendar, ICAL_ANY_COMPONENT)) {
            std::optional<ScheduleEntry> entry = entryOf(component);
            if (!entry && calendar == frame)
                continue;
            icalcomponent_remove_component(calendar, component);
            if (entry) {
                schedule.entries << *entry;
                icalcomponent_free(component);
            } else {
                icalcomponent_add_component(frame, component);
            }
        }
    }
    makeKeysUnique(schedule.entries);
    schedule.frame = text(frame);
    return schedule;
}

QByteArray prodid() { return QByteArray("-//") + product::makerName + "//Terminarz//PL"; }

QByteArray write(const Schedule& schedule, const QDateTime& now, const QString& calendarName) {
    Component calendar(schedule.frame.isEmpty() ? nullptr : icalparser_parse_string(schedule.frame.constData()));
    if (!calendar || icalcomponent_isa(calendar.get()) != ICAL_VCALENDAR_COMPONENT)
        calendar.reset(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    replace(calendar.get(), icalproperty_new_version("2.0"));
    replace(calendar.get(), icalproperty_new_prodid(prodid().constData()));
    if (!hasName(calendar.get())) {
        icalproperty* name = icalproperty_new_x(calendarName.toUtf8().constData());
        icalproperty_set_x_name(name, "X-WR-CALNAME");
        icalcomponent_add_property(calendar.get(), name);
    }
    QList<ScheduleEntry> entries = schedule.entries;
    std::stable_sort(entries.begin(), entries.end(), comesBefore);
    for (const ScheduleEntry& entry : entries)
        icalcomponent_add_component(calendar.get(), taskOf(entry, now));
    return text(calendar.get());
}

QString newUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@terminy"); }

}  // namespace ics
