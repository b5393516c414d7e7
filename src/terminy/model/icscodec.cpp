/*
 * Turns calendar text into schedule entries and lays a changed schedule back over the same bytes.
 * Reading gives an entry the offset and text of its component and a snapshot of its values, and
 * the schedule keeps the file and its parsed tree beside them. Writing uses the snapshot to find
 * the lines to change, makes replacements, removals and insertions into pieces at offsets of the
 * old file, and copies what lies between them. A schedule therefore has to come back with the
 * file, tree and offsets it was read with; an entry with a negative offset counts as new.
 */
#include "terminy/model/icscodec.h"

#include "shared/model/product/product_settings.h"
#include "terminy/model/calendartree.h"
#include "terminy/model/icalparts.h"
#include "terminy/model/icaltimes.h"
#include "terminy/model/icstext.h"

#include <QHash>
#include <QRegularExpression>
#include <QUuid>

#include <algorithm>
#include <map>

namespace ics {
namespace {

using icalparts::first;
using icalparts::line;

constexpr char byteOrderMark[] = "\xEF\xBB\xBF";

// The 3 is the length of the mark. The tree is built from the text after it, so its offsets need
// this added before they fit the whole file.
qsizetype textStart(const QByteArray& file) { return file.startsWith(byteOrderMark) ? 3 : 0; }

// Gives nothing for other components and for those without a time that can be shown. Writing asks
// this again to tell an entry the user removed from a component that never was one, so both uses
// must keep the same test.
std::optional<ScheduleEntry> entryOf(icalcomponent* component, const CalendarTree& tree) {
    const icalcomponent_kind kind = icalcomponent_isa(component);
    if (kind != ICAL_VTODO_COMPONENT && kind != ICAL_VEVENT_COMPONENT)
        return std::nullopt;
    const auto when = icaltimes::shown(icalparts::timeOf(first(component, icalparts::shownProperty(component)), tree));
    if (!when)
        return std::nullopt;
    ScheduleEntry entry;
    entry.kind = kind == ICAL_VTODO_COMPONENT ? ScheduleEntry::Kind::Task : ScheduleEntry::Kind::Event;
    entry.date = when->date;
    entry.time = when->time;
    entry.uid = QString::fromUtf8(icalcomponent_get_uid(component));
    entry.text = QString::fromUtf8(icalcomponent_get_summary(component));
    if (kind == ICAL_VTODO_COMPONENT) {
        icalproperty* completed = first(component, ICAL_COMPLETED_PROPERTY);
        // Either sign is enough: a COMPLETED time without a status, or the status without a time,
        // in which case the completion time stays unset.
        entry.done = completed || icalcomponent_get_status(component) == ICAL_STATUS_COMPLETED;
        if (completed)
            entry.completed =
                QDateTime::fromSecsSinceEpoch(icaltimes::seconds(icalproperty_get_completed(completed)), Qt::UTC);
    }
    entry.key = entry.uid;
    const bool occurrence = first(component, ICAL_RECURRENCEID_PROPERTY);
    // A changed occurrence does not count as repeating even if it carries a rule, which keeps it
    // from being taken for the series of its own UID.
    entry.repeats = !occurrence && (first(component, ICAL_RRULE_PROPERTY) || first(component, ICAL_RDATE_PROPERTY));
    return entry;
}

// An occurrence changed on its own is known by its series and the start it replaces,
// written as the series writes its start.
QString occurrenceKey(const ScheduleEntry& series, icalcomponent* seriesComponent, icalcomponent* occurrence,
                      const CalendarTree& tree) {
    const icaltimetype base = icalparts::timeOf(first(seriesComponent, icalparts::baseProperty(seriesComponent)), tree);
    icaltimetype id = icalparts::timeOf(first(occurrence, ICAL_RECURRENCEID_PROPERTY), tree);
    // The key has to equal the one made when the series is expanded, so the replaced start takes
    // the form of the series. A date series drops the clock; for a series in a zone two hours
    // ahead of UTC, an id of 08:00 UTC becomes 10:00.
    if (base.is_date)
        id.is_date = 1;
    else if (base.zone && id.zone)
        id = icaltimes::clockAt(icaltimes::seconds(id), base.zone);
    return series.key + QLatin1Char('/') + QString::fromUtf8(icaltime_as_ical_string(id));
}

// Two components with one identity (a file merged by hand) stay two entries.
void makeKeysUnique(QList<ScheduleEntry>& entries) {
    // Counts by the key before any suffix: three entries with key a become a, a#1 and a#2, in file
    // order.
    QHash<QString, int> seen;
    for (ScheduleEntry& entry : entries)
        if (const int count = seen[entry.key]++; count > 0)
            entry.key += QStringLiteral("#%1").arg(count);
}

QByteArray prodid() { return QByteArray("-//") + product::makerName + "//Terminarz//PL"; }

QByteArray newCalendar(const QString& calendarName) {
    const icalparts::Component calendar(icalcomponent_new(ICAL_VCALENDAR_COMPONENT));
    icalcomponent_add_property(calendar.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(calendar.get(), icalproperty_new_prodid(prodid().constData()));
    icalproperty* name = icalproperty_new_x(calendarName.toUtf8().constData());
    icalproperty_set_x_name(name, "X-WR-CALNAME");
    icalcomponent_add_property(calendar.get(), name);
    // This variant hands over a buffer the caller must free, so the text is copied into the byte
    // array first.
    char* text = icalcomponent_as_ical_string_r(calendar.get());
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// Only line feed and tab pass among the control characters; a carriage return is refused too. The
// message shows each refused character as a question mark, its pattern reading as "a control
// character other than tab or line feed".
void checkText(const QString& text) {
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control && c != u'\n' && c != u'\t')
            throw AppError(
                QStringLiteral("Treść wpisu „%1” zawiera znaki sterujące, których kalendarz nie "
                               "przechowa. Usuń je i spróbuj jeszcze raz.")
                    .arg(QString(text).replace(QRegularExpression(QStringLiteral("[^\\P{Cc}\\t\\n]")), "?")));
}

QByteArray newTask(const ScheduleEntry& entry, const QDateTime& now) {
    const icalparts::Component task(icalcomponent_new(ICAL_VTODO_COMPONENT));
    icalcomponent_set_uid(task.get(), (entry.uid.isEmpty() ? newUid() : entry.uid).toUtf8().constData());
    icalcomponent_set_dtstamp(task.get(), icaltimes::utc(now));
    if (!entry.text.isEmpty())
        icalcomponent_set_summary(task.get(), entry.text.toUtf8().constData());
    // The null time has no zone to follow, so a new task is due on a plain date, or at a floating
    // time when the user gave one.
    icalcomponent_add_property(
        task.get(), icalproperty_new_due(icaltimes::inFormOf({entry.date, entry.time}, icaltime_null_time())));
    if (entry.done) {
        icalcomponent_add_property(task.get(), icalproperty_new_status(ICAL_STATUS_COMPLETED));
        icalcomponent_add_property(
            task.get(), icalproperty_new_completed(icaltimes::utc(entry.completed.isValid() ? entry.completed : now)));
        icalcomponent_add_property(task.get(), icalproperty_new_percentcomplete(100));
    } else {
        icalcomponent_add_property(task.get(), icalproperty_new_status(ICAL_STATUS_NEEDSACTION));
    }
    char* text = icalcomponent_as_ical_string_r(task.get());
    QByteArray out(text);
    icalmemory_free_buffer(text);
    return out;
}

// The property stays with the caller, and a temporary passed here lives until the call is over.
void setLine(icstext::Component& text, const char* name, const icalparts::Property& property) {
    text.set(name, line(property.get()));
}

// The day or time moved: the property the entry is shown at takes it in the form it
// had, and the start or end that goes with it follows.
void moveTime(icstext::Component& text, icalcomponent* component, const ScheduleEntry& entry,
              const CalendarTree& tree) {
    // Everything below reads the component as it was parsed, while the edits go to the text alone,
    // so the old times stay available throughout.
    const icalproperty_kind kind = icalparts::shownProperty(component);
    icalproperty* property = first(component, kind);
    const icaltimetype was = icalparts::timeOf(property, tree);
    const icaltimetype now = icaltimes::inFormOf({entry.date, entry.time}, was);
    const icalparts::Property moved = icalparts::timeProperty(kind, now, property);
    text.set(icalproperty_kind_to_string(kind), line(moved.get()));
    // An event from 10:00 to 11:30 moved to 14:00 shifts by 14400 seconds, so its end goes to
    // 15:30 and its length stays.
    const time_t shift = icaltimes::seconds(now) - icaltimes::seconds(was);
    const bool sameForm = was.is_date == now.is_date && !icaltime_is_null_time(was);
    if (kind == ICAL_DUE_PROPERTY) {
        // A task may not start after it is due, nor count its start in other units.
        icalproperty* start = first(component, ICAL_DTSTART_PROPERTY);
        const icaltimetype begins = icalparts::timeOf(start, tree);
        // With a start on 10 June and the due date moved back to 8 June, the start is dropped
        // rather than shifted.
        if (start && (begins.is_date != now.is_date || icaltimes::seconds(begins) > icaltimes::seconds(now)))
            text.remove("DTSTART");
        return;
    }
    if (icalproperty* end = first(component, ICAL_DTEND_PROPERTY)) {
        const icaltimetype until = icalparts::timeOf(end, tree);
        // A distance between a date and a clock time says nothing about the length. An event from
        // 10:00 to 11:00 turned into a whole day loses its end instead of getting one in another
        // form.
        if (!sameForm || until.is_date != now.is_date) {
            text.remove("DTEND");
            return;
        }
        setLine(text, "DTEND", icalparts::timeProperty(ICAL_DTEND_PROPERTY, icaltimes::later(until, shift), end));
    }
}

void markDone(icstext::Component& text, icalcomponent* component, const ScheduleEntry& entry, const QDateTime& now) {
    if (entry.done) {
        text.set("STATUS", line(icalparts::Property(icalproperty_new_status(ICAL_STATUS_COMPLETED)).get()));
        text.set("COMPLETED", line(icalparts::Property(icalproperty_new_completed(icaltimes::utc(
                                                           entry.completed.isValid() ? entry.completed : now)))
                                       .get()));
        text.set("PERCENT-COMPLETE", line(icalparts::Property(icalproperty_new_percentcomplete(100)).get()));
        return;
    }
    // Undoing takes back only what says the task is finished: a percentage of 40 or a status other
    // than completed stays as the file had it.
    text.remove("COMPLETED");
    if (icalproperty* percent = first(component, ICAL_PERCENTCOMPLETE_PROPERTY);
        percent && icalproperty_get_percentcomplete(percent) >= 100)
        text.remove("PERCENT-COMPLETE");
    if (icalcomponent_get_status(component) == ICAL_STATUS_COMPLETED)
        text.set("STATUS", line(icalparts::Property(icalproperty_new_status(ICAL_STATUS_NEEDSACTION)).get()));
}

// Only the lines of what changed are written anew; the revision stamps say so.
QByteArray changed(const ScheduleEntry& entry, const CalendarTree* tree, const QDateTime& now) {
    const icalparts::Component component = icalparts::parse(entry.source);
    if (!component || !tree)
        throw AppError(
            QStringLiteral("Wpisu „%1” nie można zmienić: jego zapis w pliku jest nieczytelny.").arg(entry.text));
    // Without a snapshot the comparison is with default values, so whatever differs from those is
    // written.
    const EntryValues was = entry.asRead.value_or(EntryValues{});
    icstext::Component text(entry.source);
    // Text is checked only when it changed, so moving or ticking off an entry does not fail over
    // characters its file already held.
    if (entry.text != was.text) {
        checkText(entry.text);
        // An empty SUMMARY is one no reader takes; an entry without text has none.
        if (entry.text.isEmpty())
            text.remove("SUMMARY");
        else
            text.set("SUMMARY",
                     line(icalparts::Property(icalproperty_new_summary(entry.text.toUtf8().constData())).get()));
    }
    if (entry.date != was.date || entry.time != was.time)
        moveTime(text, component.get(), entry, *tree);
    if (entry.done != was.done && entry.kind == ScheduleEntry::Kind::Task)
        markDone(text, component.get(), entry, now);
    text.set("DTSTAMP", line(icalparts::Property(icalproperty_new_dtstamp(icaltimes::utc(now))).get()));
    // DTSTAMP is set in any case, but this stamp is renewed only where the component already had
    // one.
    if (text.has("LAST-MODIFIED"))
        text.set("LAST-MODIFIED", line(icalparts::Property(icalproperty_new_lastmodified(icaltimes::utc(now))).get()));
    return text.text();
}

// Three cases, in this order: an untouched entry gives its bytes back, one with source text is
// edited line by line, and one without is built from nothing. An occurrence taken out of its
// series has source text but no place in the file, and goes the second way.
QByteArray textOf(const ScheduleEntry& entry, const CalendarTree* tree, const QDateTime& now) {
    if (entry.untouched())
        return entry.source;
    if (!entry.source.isEmpty())
        return changed(entry, tree, now);
    checkText(entry.text);
    return newTask(entry, now);
}

// A piece of the file written anew: [from, to) replaced by text; an insertion has from == to.
struct Piece {
    // Offsets count in the old file, byte order mark included, so no piece shifts the place of
    // another.
    qsizetype from;
    qsizetype to;
    QByteArray text;
};

}  // namespace

Schedule read(const QByteArray& raw) {
    Schedule schedule;
    const qsizetype start = textStart(raw);
    const QByteArray bytes = raw.mid(start);
    // Blank text leaves the schedule without a tree, which is how writing knows to start a new
    // calendar.
    if (bytes.trimmed().isEmpty())
        return schedule;
    // The component pointers gathered below point into this tree, which the schedule then shares
    // so that writing can walk the same components.
    const auto tree = std::make_shared<const CalendarTree>(bytes);
    std::map<QString, std::pair<const ScheduleEntry*, icalcomponent*>> series;
    std::vector<icalcomponent*> components;
    for (const CalendarTree::Placed& placed : tree->components()) {
        std::optional<ScheduleEntry> entry = entryOf(placed.component, *tree);
        if (!entry)
            continue;
        entry->at = start + placed.span.from;
        entry->source = bytes.mid(placed.span.from, placed.span.to - placed.span.from);
        // Taken before the user can change anything; later edits are measured against it.
        entry->asRead = entry->values();
        schedule.entries << *entry;
        // Kept in step with the entries: index i means the same component in both lists.
        components.push_back(placed.component);
    }
    // Has to come before the series are gathered, since occurrences build their keys on the final
    // key of their series. The pointers taken next stay good because the list no longer grows.
    makeKeysUnique(schedule.entries);
    for (qsizetype i = 0; i < schedule.entries.size(); ++i)
        if (schedule.entries[i].repeats)
            series.emplace(schedule.entries[i].uid, std::pair{&schedule.entries[i], components[i]});
    for (qsizetype i = 0; i < schedule.entries.size(); ++i) {
        if (!first(components[i], ICAL_RECURRENCEID_PROPERTY))
            continue;
        ScheduleEntry& entry = schedule.entries[i];
        // A series abc and its changed occurrence leave the first pass as abc and abc#1; here the
        // second becomes abc, a slash and the start it replaces. When several series share a UID,
        // the first in the file is used.
        if (const auto found = series.find(entry.uid); found != series.end()) {
            entry.occurrenceOf = found->second.first->key;
            entry.key = occurrenceKey(*found->second.first, found->second.second, components[i], *tree);
        } else {
            entry.key += QLatin1Char('/') +
                         QString::fromUtf8(icaltime_as_ical_string(icalcomponent_get_recurrenceid(components[i])));
        }
    }
    // The keys just rewritten can clash again, as when two components replace the same start of
    // one series.
    makeKeysUnique(schedule.entries);
    schedule.file = raw;
    schedule.tree = tree;
    return schedule;
}

QByteArray write(const Schedule& schedule, const QDateTime& now, const QString& calendarName) {
    const bool fresh = !schedule.tree;
    const QByteArray base = fresh ? newCalendar(calendarName) : schedule.file;
    const qsizetype start = fresh ? 0 : textStart(base);
    // The offset of the closing line in a new calendar, so that additions land inside it.
    const qsizetype newEntriesAt = fresh ? base.lastIndexOf("END:VCALENDAR") : start + schedule.tree->newEntriesAt();

    std::vector<Piece> pieces;
    QHash<qsizetype, const ScheduleEntry*> placed;
    QHash<QString, qsizetype> seriesEnds;
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.at >= 0)
            placed.insert(entry.at, &entry);
    if (!fresh)
        for (const CalendarTree::Placed& component : schedule.tree->components()) {
            const qsizetype from = start + component.span.from;
            const qsizetype to = start + component.span.to;
            // A component with no entry at its offset was removed if it would read as an entry.
            // One that would not gets no piece and is copied along with the rest.
            if (const ScheduleEntry* entry = placed.value(from)) {
                pieces.push_back({from, to, textOf(*entry, schedule.tree.get(), now)});
                seriesEnds.insert(entry->key, to);
            } else if (entryOf(component.component, *schedule.tree))
                pieces.push_back({from, to, {}});  // removed
        }
    // In a new calendar zones and entries go in at the same offset; zones are queued first and the
    // stable sort below keeps them ahead.
    const qsizetype newZonesAt = fresh ? newEntriesAt : start + schedule.tree->newZonesAt();
    for (const auto& [tzid, definition] : schedule.zones)
        pieces.push_back({newZonesAt, newZonesAt, definition});
    QList<ScheduleEntry> added;
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.at < 0)
            added << entry;
    std::stable_sort(added.begin(), added.end(), comesBefore);
    for (const ScheduleEntry& entry : added) {
        // An occurrence changed on its own follows its series, in the calendar of its zones.
        const qsizetype at = seriesEnds.value(entry.occurrenceOf, newEntriesAt);
        // The tree is null for a new calendar, which does for entries without source text; one
        // that needs editing throws.
        pieces.push_back({at, at, textOf(entry, schedule.tree.get(), now)});
    }
    // At equal offsets an insertion goes before a replacement. If a series ends at 500 and the
    // next component spans 500 to 700, replacing first would move the cursor to 700 and leave a
    // length of -200 to copy for the insertion.
    std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& a, const Piece& b) {
        return a.from != b.from ? a.from < b.from : (a.to == a.from) > (b.to == b.from);
    });
    QByteArray out;
    out.reserve(base.size() + 1024);
    // The bytes before this offset are already copied or replaced. Pieces must be sorted and must
    // not overlap; with none at all, the base comes out unchanged.
    qsizetype cursor = 0;
    for (const Piece& piece : pieces) {
        out += QByteArrayView(base).sliced(cursor, piece.from - cursor);
        out += piece.text;
        cursor = piece.to;
    }
    out += QByteArrayView(base).sliced(cursor);
    return out;
}

QString newUid() { return QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral("@terminy"); }

}  // namespace ics
