/*
 * Merges calendars of other programs into our schedule file and checks both the text written and
 * the times read back from it. The path is calendarfile::read for the foreign file,
 * Schedule::merge inside ScheduleFile::change, then a look at the bytes through libical and a
 * second read through ScheduleFile. The computer's clock is set with LocalZone before the first
 * read and stays the same to the last, since the times shown depend on it. A second test covers
 * two zones of one name with different rules, where the change must be refused.
 */
#include "othercalendars.h"
#include "scheduletesting.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/icalparts.h"
#include "terminy/model/icscodec.h"
#include "terminy/model/schedulefile.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

#include <set>

using namespace othercalendars;

namespace {

const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC);
const QString name = QStringLiteral("Moje zadania");
const QString ourFile = QStringLiteral("Terminarz/Moje zadania.ics");

// Our own schedule, with a task, before the import.
const QByteArray ours = crlfText(
    "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Terminarz//PL\nX-WR-CALNAME:Moje zadania\n"
    "BEGIN:VTODO\nUID:nasze\nDTSTAMP:20261201T080000Z\nSUMMARY:Nasze zadanie\nDUE:20270110T080000\nEND:VTODO\n"
    "END:VCALENDAR\n");

// Collects the zones that entries refer to. Zone definitions are passed over, because they carry a
// TZID themselves and would make a zone look used.
std::set<QByteArray> zonesNamed(icalcomponent* calendar) {
    std::set<QByteArray> out;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
        if (icalcomponent_isa(c) != ICAL_VTIMEZONE_COMPONENT)
            for (const QByteArray& tzid : icalparts::zoneNames(c))
                out.insert(tzid);
    return out;
}

// The counterpart of zonesNamed: the names the calendar gives rules for, copied out of libical's
// memory. Each definition has to carry a TZID.
std::set<QByteArray> zonesDefined(icalcomponent* calendar) {
    std::set<QByteArray> out;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT))
        out.insert(icalproperty_get_tzid(icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY)));
    return out;
}

// Day and time as text, such as "12.01 09:00", or "12.01 cały" for a whole day. A missing entry
// gives "brak", so it fails as a plain mismatch.
QString shown(const Schedule& schedule, const QString& uid) {
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.uid == uid)
            return entry.date.toString("dd.MM ") + (entry.time ? entry.time->toString("HH:mm") : "cały");
    return QStringLiteral("brak");
}

}  // namespace

// Entries from other programs keep their times: the zones they use come along, and
// every zone the file names is defined in it, whatever the clock of the computer.
TEST(CalendarImport, EntriesKeepTheirZonesWhateverTheComputersClock) {
    // Times are given for both clocks: 12 January 10:00 in Warsaw is 09:00 UTC, 15 June 10:00 is
    // 08:00 UTC, and a whole day is the same on both. The last case lists no rules to copy, yet
    // one definition is still expected in the result.
    const struct {
        const char* what;
        QByteArray file;
        std::vector<std::pair<const char*, std::pair<const char*, const char*>>> times;  // uid: UTC, Warsaw
        std::vector<QByteArray> copied;
    } cases[] = {
        {"Outlook",
         outlook,
         {{"040000008200E00074C5B7101A82E008-rada", {"12.01 09:00", "12.01 10:00"}},
          {"040000008200E00074C5B7101A82E008-dyzur", {"15.06 08:00", "15.06 10:00"}}},
         {windowsZone}},
        {"Google",
         google,
         {{"wywiadowka@kalendarz", {"12.01 09:00", "12.01 10:00"}},
          {"kolo@kalendarz", {"14.06 08:00", "14.06 10:00"}},
          {"dzien@kalendarz", {"12.01 cały", "12.01 cały"}}},
         {warsawZone}},
        {"Thunderbird",
         thunderbird,
         {{"6f2c1d3e-oceny", {"12.01 09:00", "12.01 10:00"}}, {"7a8b-wycieczka", {"15.06 08:00", "15.06 10:00"}}},
         {warsawZone}},
        {"a zone only named", namedOnly, {{"nazwana", {"15.06 08:00", "15.06 10:00"}}}, {}},
    };
    // Two clocks, four files, and each with and without a schedule of ours already there: sixteen
    // imports.
    for (const char* clock : {"UTC", "Europe/Warsaw"}) {
        LocalZone zone(clock);
        const bool utc = QByteArray(clock) == "UTC";
        for (const auto& c : cases)
            for (const bool fresh : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + ", TZ=" + clock + (fresh ? ", a new schedule" : ""));
                // A new folder for each import, so nothing merged before can be found again.
                ProgramFolder folder({QStringLiteral("Terminarz")});
                if (!fresh)
                    folder.write(ourFile, ours);
                folder.write("inny.ics", c.file);
                // The foreign file is checked first by itself, so a wrong time here is the
                // reader's doing and not the merge's.
                const Schedule imported = calendarfile::read(folder.file("inny.ics"));
                for (const auto& [uid, times] : c.times)
                    EXPECT_EQ(shown(imported, uid), utc ? times.first : times.second) << uid;

                const ScheduleFile file(folder.path(), name);
                Schedule::Merged merged;
                ASSERT_NO_THROW(file.change(stamp, [&](Schedule& s) { merged = s.merge(imported); }));
                // The count is of entries brought in; our own task, where there is one, is not
                // part of it.
                EXPECT_EQ(merged.added, static_cast<int>(c.times.size()));

                const QByteArray written = folder.read(ourFile);
                for (const QByteArray& zoneText : c.copied)
                    EXPECT_TRUE(written.contains(zoneText)) << "the file's own rules, as they were";
                // Several entries share a zone, and its definition must not be repeated for each
                // of them.
                EXPECT_EQ(written.count("BEGIN:VTIMEZONE"), 1) << "each zone the entries use, once";
                ParsedCalendar parsed(written);
                ASSERT_TRUE(parsed.root);
                // The text is parsed by libical directly, so errors that our reader might pass
                // over would be counted here.
                EXPECT_EQ(icalcomponent_count_errors(parsed.root.get()), 0);
                const std::set<QByteArray> named = zonesNamed(parsed.root.get());
                // Exactly one name is expected, which also keeps the loop below from passing with
                // nothing to look at.
                EXPECT_EQ(named.size(), 1u);
                for (const QByteArray& tzid : named)
                    EXPECT_TRUE(zonesDefined(parsed.root.get()).count(tzid)) << tzid.toStdString();
                // The head of our calendar, up to its first task, stays as it was; a zone brought
                // in has to come after it.
                if (!fresh)
                    EXPECT_TRUE(written.startsWith(ours.left(ours.indexOf("BEGIN:VTODO"))));

                // Read from disk under the same clock, so the times must equal those seen before
                // the merge.
                const Schedule again = file.read();
                for (const auto& [uid, times] : c.times)
                    EXPECT_EQ(shown(again, uid), utc ? times.first : times.second) << uid;
            }
    }
}

// Where an entry would read back otherwise, nothing is written and the user is told
// which entry and what would change, in words.
TEST(CalendarImport, ARefusalNamesTheEntryAndWhatWouldChange) {
    LocalZone zone("UTC");
    ProgramFolder folder({QStringLiteral("Terminarz")});
    // Our file holds just a zone at +3 and no entries, so a refusal can come only from what is
    // merged in.
    const QByteArray ownZone = crlfText(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VTIMEZONE\nTZID:Strefa szkoły\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
        "TZOFFSETFROM:+0300\nTZOFFSETTO:+0300\nEND:STANDARD\nEND:VTIMEZONE\n"
        "END:VCALENDAR\n");
    folder.write(ourFile, ownZone);
    // The same zone name with +5 in place of +3, and an event put in right after the definition,
    // still inside the calendar.
    QByteArray other = ownZone;
    other.replace("+0300", "+0500")
        .replace("END:VTIMEZONE\r\n",
                 "END:VTIMEZONE\r\nBEGIN:VEVENT\r\nUID:z\r\nDTSTAMP:20261201T000000Z\r\n"
                 "SUMMARY:Zebranie\r\nDTSTART;TZID=Strefa szkoły:20270112T100000\r\n"
                 "END:VEVENT\r\n");
    folder.write("inny.ics", other);
    const Schedule imported = calendarfile::read(folder.file("inny.ics"));
    try {
        ScheduleFile(folder.path(), name).change(stamp, [&](Schedule& s) { s.merge(imported); });
        ADD_FAILURE() << "written";
    } catch (const AppError& e) {
        // At +5 the event's 10:00 is 05:00 UTC; under our file's +3 for that name it would read
        // back as 07:00. The message gives both times.
        EXPECT_EQ(e.text(), QStringLiteral("Zmian nie zapisano, plik pozostał bez zmian: wpis „Zebranie” (12.01.2027, "
                                           "05:00) po zapisie wypadałby 12.01.2027, 07:00; sprawdź strefę czasową "
                                           "tego wpisu w programie, z którego pochodzi."));
    }
    EXPECT_EQ(folder.read(ourFile), ownZone);
}
