// Writes calendars the way the scheduler does, into the folder named by the first
// argument, for other programs to read (external_readers.sh); prints what each
// holds, one line per component: file, VTODO or VEVENT, summary, split by 0x1F (a
// summary may hold a tab).
#include "foreigncalendar.h"
#include "othercalendars.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/icscodec.h"

#include <QDir>
#include <QFile>

#include <libical/ical.h>
#include <cstdio>

namespace {

// A fixed moment in UTC, so the stamps passed on to the codec do not depend on the clock of the
// run.
const QDateTime now(QDate(2025, 3, 5), QTime(9, 0), Qt::UTC);

// Builds an entry that comes from no file; a missing time makes it a whole-day task.
ScheduleEntry fresh(const QString& text, QDate date, std::optional<QTime> time, bool done = false) {
    ScheduleEntry entry;
    // Key and uid are the same here. For one occurrence of a repeating event they differ: its key
    // is the uid, a slash and the start.
    entry.uid = entry.key = ics::newUid();
    entry.text = text;
    entry.date = date;
    entry.time = time;
    entry.done = done;
    return entry;
}

// Writes one calendar, then lists it from the bytes written and not from the schedule, so the
// printed lines tell what libical finds in the text.
void save(const QDir& folder, const QString& name, const Schedule& schedule) {
    const QByteArray bytes = calendarfile::checkedText(schedule, now, QStringLiteral("Moje zadania"));
    QFile file(folder.filePath(name));
    // A short write counts as a failure too, so a reader is not handed half a calendar with a full
    // listing.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + name.toStdString());
    // What another reader must find: every task and event, however it was written.
    icalcomponent* root = icalparser_parse_string(bytes.constData());
    // Tasks come out before events, whatever their order in the file, and a component with no
    // summary gives an empty third field. Only direct children of the calendar are visited.
    const auto list = [&](icalcomponent* calendar) {
        for (icalcomponent_kind kind : {ICAL_VTODO_COMPONENT, ICAL_VEVENT_COMPONENT})
            for (icalcomponent* c = icalcomponent_get_first_component(calendar, kind); c;
                 c = icalcomponent_get_next_component(calendar, kind))
                std::printf("%s\x1f%s\x1f%s\n", qPrintable(name), icalcomponent_kind_to_string(kind),
                            icalcomponent_get_summary(c) ? icalcomponent_get_summary(c) : "");
    };
    // libical wraps several top-level calendars in an XROOT but returns a single one as it is. So
    // dwa-kalendarze.ics takes the loop and nowy.ics goes straight to list.
    if (icalcomponent_isa(root) == ICAL_XROOT_COMPONENT)
        for (icalcomponent* c = icalcomponent_get_first_component(root, ICAL_VCALENDAR_COMPONENT); c;
             c = icalcomponent_get_next_component(root, ICAL_VCALENDAR_COMPONENT))
            list(c);
    else
        list(root);
    icalcomponent_free(root);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));

    Schedule ours;
    // These texts need escaping and folding: 90 letters of two bytes each make 180 bytes, well
    // over the 75 of one line, and a fold must not split a letter.
    ours.entries = {fresh(QStringLiteral("Zebranie z rodzicami: sala 12, piętro 1; zażółć gęślą jaźń"),
                          QDate(2025, 3, 10), QTime(17, 30)),
                    fresh(QStringLiteral("Dzień Kobiet"), QDate(2025, 3, 8), std::nullopt),
                    fresh(QString(90, u'ś'), QDate(2025, 3, 11), QTime(8, 0)),
                    fresh(QStringLiteral("Sprawdzian\tz tabulatorem"), QDate(2025, 3, 3), QTime(8, 0), true)};
    save(folder, QStringLiteral("nowy.ics"), ours);

    const QByteArray both = foreignCalendar();
    // Searching from position 1 passes over the first BEGIN:VCALENDAR at 0, so the text is cut
    // just before the second calendar.
    Schedule school = ics::read(both.left(both.indexOf("BEGIN:VCALENDAR", 1)));
    school.find(QStringLiteral("t-strefa@szkola"))->time = QTime(12, 15);
    school.find(QStringLiteral("t-utc@szkola"))->text = QStringLiteral("Zebranie online, zmienione");
    school.find(QStringLiteral("t-dzien@szkola"))->done = true;
    school.find(QStringLiteral("e-rada@szkola"))->date = QDate(2025, 3, 14);
    // These keys name single occurrences: the weekly rule starts on Monday 3 March at 15:00, so 10
    // and 17 March are its second and third.
    school.edit(QStringLiteral("e-kolo@szkola/20250310T150000"), now)->time = QTime(15, 30);
    school.remove(QStringLiteral("e-kolo@szkola/20250317T150000"));
    school.entries << fresh(QStringLiteral("Nowy wpis w kalendarzu szkoły"), QDate(2025, 3, 20), QTime(10, 0));
    save(folder, QStringLiteral("szkola.ics"), school);

    Schedule twoCalendars = ics::read(both);
    twoCalendars.find(QStringLiteral("drugi-1@szkola"))->done = true;
    twoCalendars.find(QStringLiteral("t-zawiniety@szkola"))->text = QStringLiteral("Ćwiczenia na jutro");
    twoCalendars.entries << fresh(QStringLiteral("Dopisany"), QDate(2025, 3, 21), QTime(11, 0));
    save(folder, QStringLiteral("dwa-kalendarze.ics"), twoCalendars);

    // Imported from Outlook (Windows zone names), Google and Thunderbird: the zones come along.
    Schedule imported = ours;
    for (const QByteArray& other :
         {othercalendars::outlook, othercalendars::google, othercalendars::thunderbird, othercalendars::namedOnly})
        imported.merge(ics::read(other));
    save(folder, QStringLiteral("zaimportowany.ics"), imported);
    return 0;
}
