#include "scheduletesting.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/icalparts.h"
#include "terminy/model/icscodec.h"
#include "terminy/model/schedulefile.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 30), Qt::UTC);
const QString name = QStringLiteral("Moje zadania");
const QString ourFile = QStringLiteral("Terminarz/Moje zadania.ics");

QByteArray crlfText(const char* lines) { return QByteArray(lines).replace("\n", "\r\n"); }

// Outlook's zone, under its Windows name, with its own rules.
const QByteArray windowsZone = crlfText(
    "BEGIN:VTIMEZONE\nTZID:Central European Standard Time\n"
    "BEGIN:STANDARD\nDTSTART:16011028T030000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\n"
    "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010325T020000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\n"
    "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n");

const QByteArray warsawZone = crlfText(
    "BEGIN:VTIMEZONE\nTZID:Europe/Warsaw\nX-LIC-LOCATION:Europe/Warsaw\n"
    "BEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nTZNAME:CEST\nDTSTART:19700329T020000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:DAYLIGHT\n"
    "BEGIN:STANDARD\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nTZNAME:CET\nDTSTART:19701025T030000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nEND:STANDARD\nEND:VTIMEZONE\n");

// As Outlook exports: Windows zone names, quoted, and a weekly meeting with an exception.
const QByteArray outlook = crlfText("BEGIN:VCALENDAR\nPRODID:-//Poczta biurowa//PL\nVERSION:2.0\nMETHOD:PUBLISH\n") +
                           windowsZone +
                           crlfText(
                               "BEGIN:VEVENT\nCLASS:PUBLIC\nDTSTAMP:20261210T101500Z\n"
                               "DTSTART;TZID=\"Central European Standard Time\":20270112T100000\n"
                               "DTEND;TZID=\"Central European Standard Time\":20270112T113000\n"
                               "SUMMARY;LANGUAGE=pl:Rada pedagogiczna\nUID:040000008200E00074C5B7101A82E008-rada\n"
                               "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\nEND:VEVENT\n"
                               "BEGIN:VEVENT\nDTSTAMP:20261210T101500Z\n"
                               "DTSTART;TZID=\"Central European Standard Time\":20270615T100000\n"
                               "RRULE:FREQ=WEEKLY;COUNT=4;BYDAY=TU\n"
                               "EXDATE;TZID=\"Central European Standard Time\":20270622T100000\n"
                               "SUMMARY;LANGUAGE=pl:Dyżur\nUID:040000008200E00074C5B7101A82E008-dyzur\nEND:VEVENT\n"
                               "END:VCALENDAR\n");

// As Google Calendar exports: UTC times, the calendar's zone named, a repeat in that zone.
const QByteArray google = crlfText(
                              "BEGIN:VCALENDAR\nPRODID:-//Kalendarz sieciowy//PL\nVERSION:2.0\nCALSCALE:GREGORIAN\n"
                              "METHOD:PUBLISH\nX-WR-CALNAME:Szkoła\nX-WR-TIMEZONE:Europe/Warsaw\n") +
                          warsawZone +
                          crlfText(
                              "BEGIN:VEVENT\nDTSTART:20270112T090000Z\nDTEND:20270112T100000Z\n"
                              "DTSTAMP:20261210T101500Z\nUID:wywiadowka@kalendarz\nSUMMARY:Wywiadówka\n"
                              "STATUS:CONFIRMED\nEND:VEVENT\n"
                              "BEGIN:VEVENT\nDTSTART;TZID=Europe/Warsaw:20270614T100000\n"
                              "DTEND;TZID=Europe/Warsaw:20270614T110000\nRRULE:FREQ=WEEKLY;BYDAY=MO\n"
                              "DTSTAMP:20261210T101500Z\nUID:kolo@kalendarz\nSUMMARY:Koło\nEND:VEVENT\n"
                              "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270112\nDTEND;VALUE=DATE:20270113\n"
                              "DTSTAMP:20261210T101500Z\nUID:dzien@kalendarz\nSUMMARY:Dzień sportu\nEND:VEVENT\n"
                              "END:VCALENDAR\n");

// As Thunderbird exports: a task with an alarm and an event, both in Europe/Warsaw.
const QByteArray thunderbird =
    crlfText("BEGIN:VCALENDAR\nPRODID:-//Poczta i kalendarz//PL\nVERSION:2.0\n") + warsawZone +
    crlfText(
        "BEGIN:VTODO\nCREATED:20261201T100000Z\nLAST-MODIFIED:20261201T100000Z\nDTSTAMP:20261201T100000Z\n"
        "UID:6f2c1d3e-oceny\nSUMMARY:Oceny\nSTATUS:NEEDS-ACTION\nDUE;TZID=Europe/Warsaw:20270112T100000\n"
        "X-MOZ-GENERATION:1\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;VALUE=DURATION:-PT15M\n"
        "DESCRIPTION:Oceny\nEND:VALARM\nEND:VTODO\n"
        "BEGIN:VEVENT\nCREATED:20261201T100000Z\nDTSTAMP:20261201T100000Z\nUID:7a8b-wycieczka\n"
        "SUMMARY:Wycieczka\nDTSTART;TZID=Europe/Warsaw:20270615T100000\n"
        "DTEND;TZID=Europe/Warsaw:20270615T180000\nEND:VEVENT\n"
        "END:VCALENDAR\n");

// A zone only named, as some programs write it: its Windows name stands for a known zone.
const QByteArray namedOnly = crlfText(
    "BEGIN:VCALENDAR\nPRODID:x\nVERSION:2.0\n"
    "BEGIN:VEVENT\nDTSTAMP:20261210T101500Z\nUID:nazwana\nSUMMARY:Tylko nazwa strefy\n"
    "DTSTART;TZID=Central European Standard Time:20270615T100000\nEND:VEVENT\nEND:VCALENDAR\n");

// Our own schedule, with a task, before the import.
const QByteArray ours = crlfText(
    "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:-//Terminarz//PL\nX-WR-CALNAME:Moje zadania\n"
    "BEGIN:VTODO\nUID:nasze\nDTSTAMP:20261201T080000Z\nSUMMARY:Nasze zadanie\nDUE:20270110T080000\nEND:VTODO\n"
    "END:VCALENDAR\n");

std::set<QByteArray> zonesNamed(icalcomponent* calendar) {
    std::set<QByteArray> out;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
        if (icalcomponent_isa(c) != ICAL_VTIMEZONE_COMPONENT)
            for (const QByteArray& tzid : icalparts::zoneNames(c))
                out.insert(tzid);
    return out;
}

std::set<QByteArray> zonesDefined(icalcomponent* calendar) {
    std::set<QByteArray> out;
    for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_VTIMEZONE_COMPONENT); c;
         c = icalcomponent_get_next_component(calendar, ICAL_VTIMEZONE_COMPONENT))
        out.insert(icalproperty_get_tzid(icalcomponent_get_first_property(c, ICAL_TZID_PROPERTY)));
    return out;
}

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
    for (const char* clock : {"UTC", "Europe/Warsaw"}) {
        LocalZone zone(clock);
        const bool utc = QByteArray(clock) == "UTC";
        for (const auto& c : cases)
            for (const bool fresh : {false, true}) {
                SCOPED_TRACE(std::string(c.what) + ", TZ=" + clock + (fresh ? ", a new schedule" : ""));
                ProgramFolder folder({QStringLiteral("Terminarz")});
                if (!fresh)
                    folder.write(ourFile, ours);
                folder.write("inny.ics", c.file);
                const Schedule imported = calendarfile::read(folder.file("inny.ics"));
                for (const auto& [uid, times] : c.times)
                    EXPECT_EQ(shown(imported, uid), utc ? times.first : times.second) << uid;

                const ScheduleFile file(folder.path(), name);
                Schedule::Merged merged;
                ASSERT_NO_THROW(file.change(stamp, [&](Schedule& s) { merged = s.merge(imported); }));
                EXPECT_EQ(merged.added, static_cast<int>(c.times.size()));

                const QByteArray written = folder.read(ourFile);
                for (const QByteArray& zoneText : c.copied)
                    EXPECT_TRUE(written.contains(zoneText)) << "the file's own rules, as they were";
                EXPECT_EQ(written.count("BEGIN:VTIMEZONE"), 1) << "each zone the entries use, once";
                ParsedCalendar parsed(written);
                ASSERT_TRUE(parsed.root);
                EXPECT_EQ(icalcomponent_count_errors(parsed.root.get()), 0);
                const std::set<QByteArray> named = zonesNamed(parsed.root.get());
                EXPECT_EQ(named.size(), 1u);
                for (const QByteArray& tzid : named)
                    EXPECT_TRUE(zonesDefined(parsed.root.get()).count(tzid)) << tzid.toStdString();
                if (!fresh)
                    EXPECT_TRUE(written.startsWith(ours.left(ours.indexOf("BEGIN:VTODO"))));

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
    const QByteArray ownZone = crlfText(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VTIMEZONE\nTZID:Strefa szkoły\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
        "TZOFFSETFROM:+0300\nTZOFFSETTO:+0300\nEND:STANDARD\nEND:VTIMEZONE\n"
        "END:VCALENDAR\n");
    folder.write(ourFile, ownZone);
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
        EXPECT_EQ(e.text(), QStringLiteral("Zmian nie zapisano, plik pozostał bez zmian: wpis „Zebranie” (12.01.2027, "
                                           "05:00) po zapisie wypadałby 12.01.2027, 07:00; sprawdź strefę czasową "
                                           "tego wpisu w programie, z którego pochodzi."));
    }
    EXPECT_EQ(folder.read(ourFile), ownZone);
}
