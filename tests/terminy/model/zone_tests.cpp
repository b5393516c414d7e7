/*
 * Checks how times are shown when a calendar file brings its own definition of a time zone. Text
 * built by hostilecalendars goes through ics::read; the entries then carry local dates and times,
 * and the schedule's tree lists the zones that were shown by something other than their own rules.
 * From such a list zonerules::note makes the sentence for the user. The last test bounds the CPU
 * time for zoned entries far in the future. Expected times are Warsaw's, so the tests that read a
 * calendar set the local zone first.
 */
#include "scheduletesting.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/calendartree.h"
#include "terminy/model/icscodec.h"
#include "tests/terminy/hostilecalendars.h"

#include <gtest/gtest.h>

namespace {

const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC);

// Finds the first entry with this text and gives it as "15.12 08:00", or with "cały" when it has
// no time. An empty string means no such entry, which fails against the expected times here.
QString shownAt(const Schedule& schedule, const QString& text) {
    for (const ScheduleEntry& entry : schedule.entries)
        if (entry.text == text)
            return entry.date.toString(QStringLiteral("dd.MM")) + QLatin1Char(' ') +
                   (entry.time ? entry.time->toString(QStringLiteral("HH:mm")) : QStringLiteral("cały"));
    return {};
}

}  // namespace

// A zone's rules are expanded only when they change at most monthly and fall on some
// day; else its entries are shown by the IANA zone of its name, or at its last offset.
TEST(OwnZones, RulesThatCannotBeAZoneAreStoodInFor) {
    // The zoned entry is at 08:00 on its own clock. At +0300 that is 05:00 UTC and so 06:00 in
    // Warsaw in December; by the rules of Europe/Warsaw it stays 08:00. The time shown therefore
    // tells which of the two was used.
    LocalZone warsaw("Europe/Warsaw");
    // Accepted rules include the second Sunday of March and October, written as days 8 to 14.
    // Refused ones include ten days a month, two hours in one day, a fifth Sunday that would have
    // to be the 1st, and the ninth of a set that has one member. In standsIn an empty string means
    // no IANA zone was found for the name and the last offset is used; it is not the same as
    // nullptr.
    const struct {
        const char* tzid;
        const char* rule;
        const char* offset;
        const char* shown;
        const char* standsIn;  // nullptr: the zone's own rules
    } cases[] = {
        {"Europe/Warsaw", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "+0100", "15.12 08:00", nullptr},
        {"Szkolna", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU", "+0300", "15.12 06:00", nullptr},
        {"Szkolna", "FREQ=MONTHLY;BYDAY=-1SU", "+0300", "15.12 06:00", nullptr},
        {"Szkolna", "FREQ=YEARLY;BYMONTH=3,10;BYMONTHDAY=8,9,10,11,12,13,14;BYDAY=SU", "+0300", "15.12 06:00", nullptr},
        {"Europe/Warsaw", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", "+0300", "15.12 08:00", "Europe/Warsaw"},
        {"Europe/Warsaw", "FREQ=HOURLY", "+0300", "15.12 08:00", "Europe/Warsaw"},
        {"Europe/Warsaw", "FREQ=WEEKLY", "+0300", "15.12 08:00", "Europe/Warsaw"},
        {"Central European Standard Time", "FREQ=MINUTELY", "+0300", "15.12 08:00", "Europe/Warsaw"},
        {"Szkolna", "FREQ=SECONDLY", "+0300", "15.12 06:00", ""},
        {"Szkolna", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "+0300", "15.12 06:00", ""},
        {"Szkolna", "FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31", "+0300", "15.12 06:00", ""},
        {"Szkolna", "FREQ=MONTHLY;BYMONTHDAY=1,2,3,4,5,6,7,8,9,10", "+0300", "15.12 06:00", ""},
        {"Szkolna", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU;BYHOUR=1,2", "+0300", "15.12 06:00", ""},
        {"Szkolna", "FREQ=MONTHLY;BYDAY=5SU;BYMONTHDAY=1", "+0300", "15.12 06:00", ""},
        {"Szkolna", "FREQ=YEARLY;BYSETPOS=9;BYMONTH=10;BYDAY=-1SU", "+0300", "15.12 06:00", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.tzid) + " " + c.rule);
        const QByteArray bytes =
            hostilecalendars::calendar(hostilecalendars::zoned(c.tzid, c.rule, c.offset) + hostilecalendars::marker());
        const Schedule schedule = ics::read(bytes);
        EXPECT_EQ(shownAt(schedule, QStringLiteral("W strefie")), c.shown);
        const std::vector<zonerules::StandIn>& standIns = schedule.tree->standIns();
        if (!c.standsIn) {
            EXPECT_TRUE(standIns.empty());
            continue;
        }
        // The elements below are read by index, so a wrong size has to end the test here.
        ASSERT_EQ(standIns.size(), 1u);
        EXPECT_EQ(standIns[0].tzid, c.tzid);
        EXPECT_EQ(standIns[0].iana, c.standsIn);
        // The offset is recorded in seconds even when an IANA zone stands in and the offset is not
        // what the entry is shown by.
        EXPECT_EQ(standIns[0].offset, 3 * 3600);
        // What the user changes reads back the same, and the zone's bytes stay.
        Schedule changed = schedule;
        // Marks an entry that has nothing to do with the zone. The text before the first task must
        // then come out byte for byte, although the zone's rules were not used.
        changed.find(QStringLiteral("znacznik"))->done = true;
        const QByteArray written = calendarfile::checkedText(changed, stamp, QStringLiteral("Moje zadania"));
        EXPECT_EQ(written.left(written.indexOf("BEGIN:VTODO")), bytes.left(bytes.indexOf("BEGIN:VTODO")));
    }
}

TEST(OwnZones, TheWindowsLineNamesTheZonesAndWhatTheyAreShownBy) {
    EXPECT_EQ(zonerules::note({}), QString());
    EXPECT_EQ(zonerules::note({{"Europe/Warsaw", "Europe/Warsaw", 3600}}),
              QStringLiteral("Wpisy w strefie „Europe/Warsaw” pokazano według strefy Europe/Warsaw: reguły tej strefy "
                             "w pliku są błędne."));
    // Minus 19800 seconds must read as UTC-05:30: the sign applies to hours and minutes together.
    EXPECT_EQ(zonerules::note({{"Szkolna", "", -(5 * 3600 + 30 * 60)}}),
              QStringLiteral("Wpisy w strefie „Szkolna” pokazano według przesunięcia UTC-05:30: reguły tej strefy w "
                             "pliku są błędne."));
    // Several zones share one sentence that covers both kinds of replacement, so it does not say
    // which zone got which.
    EXPECT_EQ(zonerules::note({{"A", "", 0}, {"B", "Europe/Warsaw", 0}}),
              QStringLiteral("Wpisy w strefach „A”, „B” pokazano według stref o tych nazwach lub ich ostatniego "
                             "przesunięcia: reguły tych stref w pliku są błędne."));
}

// Past the years libical expands a zone to, it would expand it again for every time:
// thousands of entries and exceptions there cost one expansion in all.
TEST(OwnZones, TimesPastTheExpandedYearsCostNoExpansionEach) {
    LocalZone warsaw("Europe/Warsaw");
    QByteArray entries = hostilecalendars::zoned("Europe/Warsaw", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU");
    for (int i = 0; i < 3000; ++i)
        entries += "BEGIN:VTODO\r\nUID:daleko-" + QByteArray::number(i) +
                   "\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Daleko\r\nDUE;TZID=Europe/Warsaw:29991215T080000\r\n"
                   "END:VTODO\r\n";
    // Taken after the text is built, so the measure covers reading and listing. It is CPU time and
    // not elapsed time, so waiting for a busy machine does not count.
    const double before = cpuSeconds();
    const Schedule schedule = ics::read(hostilecalendars::calendar(entries + hostilecalendars::marker()));
    EXPECT_EQ(shownAt(schedule, QStringLiteral("Daleko")), QStringLiteral("15.12 08:00"));
    // The whole set must be there: a fast reading that dropped entries would not pass.
    EXPECT_EQ(schedule.day(QDate(2999, 12, 15)).size(), 3000);
    // About 0.1 s; 30 s when each time expands the zone again.
    EXPECT_LT(cpuSeconds() - before, 3.0);
}
