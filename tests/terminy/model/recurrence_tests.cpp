/*
 * Checks how repeating calendar entries turn into dated ones: on which days they fall, what the
 * end of summer time does to them, and how one occurrence is changed or removed without touching
 * the rest. A test feeds iCalendar text to ics::read and asks the resulting Schedule for day,
 * agenda or busyDays. The editing tests then write with calendarfile::checkedText and read the
 * result back, so a change has to survive the round trip. The later tests bound the cost of rules
 * that match very often or not at all. Expected times are Warsaw's, so the fixture must have set
 * the zone first.
 */
#include "scheduletesting.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/icscodec.h"
#include "terminy/model/recurrence.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// Passed to edit and checkedText instead of the real clock, so the text written does not depend on
// the day the tests run.
const QDateTime stamp(QDate(2026, 11, 6), QTime(9, 0), Qt::UTC);
const QString name = QStringLiteral("Moje zadania");

// Summer time in Warsaw ends on 25 October 2026.
const QByteArray weekly =
    QByteArray(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VTIMEZONE\nTZID:Europe/Warsaw\nBEGIN:STANDARD\nDTSTART:19701025T030000\n"
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:19700329T020000\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\n"
        "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n"
        "BEGIN:VEVENT\nUID:strefa\nDTSTAMP:20261001T080000Z\nSUMMARY:Lekcja w strefie\n"
        "DTSTART;TZID=Europe/Warsaw:20261015T080000\nDTEND;TZID=Europe/Warsaw:20261015T090000\n"
        "RRULE:FREQ=WEEKLY\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:utc\nDTSTAMP:20261001T080000Z\nSUMMARY:Lekcja w UTC\nDTSTART:20261015T060000Z\n"
        "RRULE:FREQ=WEEKLY\nEND:VEVENT\n"
        "BEGIN:VTODO\nUID:zadanie\nDTSTAMP:20261001T080000Z\nSUMMARY:Zadanie co tydzień\nDUE:20261015T080000\n"
        "RRULE:FREQ=WEEKLY;COUNT=4\nEXDATE:20261022T080000\nRDATE:20261030T120000\nEND:VTODO\n"
        "BEGIN:VTODO\nUID:zadanie\nDTSTAMP:20261001T080000Z\nSUMMARY:Przesunięte\nRECURRENCE-ID:20261029T080000\n"
        "DUE:20261029T100000\nSTATUS:COMPLETED\nEND:VTODO\n"
        "END:VCALENDAR\n")
        .replace("\n", "\r\n");

// The local clock is Warsaw's while a test runs.
class Recurrence : public ::testing::Test {
protected:
    // gtest makes a new fixture object for every test, so the zone is set before the body and TZ
    // is put back after it, even when an ASSERT leaves the body early.
    LocalZone warsaw{"Europe/Warsaw"};

    // Gives an entry as "15.10 08:00 text", with "cały" for an entry without a time and " [x]"
    // after a done one. The order of the list is kept, so comparing the strings checks the order
    // as well.
    static QStringList shown(const QList<ScheduleEntry>& entries) {
        QStringList out;
        for (const ScheduleEntry& e : entries)
            out << QStringLiteral("%1 %2 %3%4")
                       .arg(e.date.toString(QStringLiteral("dd.MM")), e.time ? e.time->toString("HH:mm") : "cały",
                            e.text, e.done ? " [x]" : "");
        return out;
    }
};

}  // namespace

// One event has a TZID, the other a time in UTC. 06:00Z reads 08:00 in Warsaw on 15 October (+2)
// and 07:00 on 29 October (+1), while the zoned lesson stays at 08:00. The task names no zone and
// reads as local time.
TEST_F(Recurrence, OccurrencesKeepTheirClockOverTheChangeOfTime) {
    const Schedule schedule = ics::read(weekly);
    // Joins the days from the first to the last, both included. A day without entries adds
    // nothing, so the expected list also proves the gaps between the weeks.
    const auto days = [&](QDate from, QDate to) {
        QStringList out;
        for (QDate day = from; day <= to; day = day.addDays(1))
            out << shown(schedule.day(day));
        return out;
    };
    // The component with RECURRENCE-ID 29 October 08:00 replaces that occurrence: the task shows
    // once that day, at 10:00. The list stands in parentheses because the preprocessor would take
    // its commas for separate macro arguments.
    EXPECT_EQ(
        days(QDate(2026, 10, 14), QDate(2026, 11, 6)),
        (QStringList{"15.10 08:00 Lekcja w strefie", "15.10 08:00 Lekcja w UTC", "15.10 08:00 Zadanie co tydzień",
                     // 22.10: left out of the task by EXDATE
                     "22.10 08:00 Lekcja w strefie", "22.10 08:00 Lekcja w UTC",
                     // after the change a UTC time reads an hour earlier; a zoned one keeps its clock
                     "29.10 07:00 Lekcja w UTC", "29.10 08:00 Lekcja w strefie", "29.10 10:00 Przesunięte [x]",
                     "30.10 12:00 Zadanie co tydzień",  // RDATE
                     "05.11 07:00 Lekcja w UTC", "05.11 08:00 Lekcja w strefie", "05.11 08:00 Zadanie co tydzień"}));
    // A day is listed once however many entries it has. The 22nd stays because of the two events,
    // though the task leaves it out, and the 30th is there through RDATE alone.
    EXPECT_EQ(schedule.busyDays(QDate(2026, 10, 1), QDate(2026, 10, 31)),
              (QList<QDate>{QDate(2026, 10, 15), QDate(2026, 10, 22), QDate(2026, 10, 29), QDate(2026, 10, 30)}));
    // COUNT=4 covers 15, 22 and 29 October and 5 November. The excluded 22nd and the moved 29th
    // still use up their places, so the series does not run on to 12 November.
    EXPECT_EQ(schedule.day(QDate(2026, 11, 12)).size(), 2) << "the task's four are over; the events go on";
    // Of a repeating task only its last missed occurrence waits; events never do.
    EXPECT_EQ(shown(schedule.agenda(QDate(2026, 11, 6))), QStringList{"05.11 08:00 Zadanie co tydzień"});
}

// Editing one occurrence must add a component to the file and leave the existing bytes alone. The
// written text is therefore cut into what precedes the addition, the addition itself and what
// follows, and the outer parts are compared with the source.
TEST_F(Recurrence, MarkingOneOccurrenceDoneChangesThatOccurrenceAlone) {
    Schedule schedule = ics::read(weekly);
    // An occurrence is addressed by the UID of its series, a slash and its own start on the
    // series' clock.
    ScheduleEntry* occurrence = schedule.edit(QStringLiteral("zadanie/20261105T080000"), stamp);
    ASSERT_NE(occurrence, nullptr);
    occurrence->done = true;
    const QByteArray written = calendarfile::checkedText(schedule, stamp, name);
    // The series stays as it was; the occurrence follows it as a component of its own.
    const qsizetype series = weekly.indexOf("BEGIN:VTODO\r\nUID:zadanie");
    // The 11 is the length of "END:VTODO" with its line end: 9 characters and 2. The search starts
    // at the series, whose component comes before the one for 29 October, so it finds the end of
    // the series itself.
    const qsizetype seriesEnd = weekly.indexOf("END:VTODO\r\n", series) + 11;
    EXPECT_EQ(written.left(seriesEnd), weekly.left(seriesEnd));
    EXPECT_EQ(written.mid(written.size() - (weekly.size() - seriesEnd)), weekly.mid(seriesEnd));
    // With both ends equal to the source, the difference in size is exactly the length of what was
    // inserted after the series.
    const QByteArray added = written.mid(seriesEnd, written.size() - weekly.size());
    EXPECT_TRUE(added.contains("RECURRENCE-ID:20261105T080000\r\n")) << added.toStdString();
    EXPECT_TRUE(added.contains("DUE:20261105T080000\r\n"));
    EXPECT_TRUE(added.contains("STATUS:COMPLETED\r\n"));
    // The component stands for a single moment, so the rule of the series must not be copied into
    // it.
    EXPECT_FALSE(added.contains("RRULE")) << added.toStdString();

    const Schedule again = ics::read(written);
    EXPECT_EQ(shown(again.day(QDate(2026, 11, 5))).last(), "05.11 08:00 Zadanie co tydzień [x]");
    EXPECT_EQ(shown(again.day(QDate(2026, 10, 15))).last(), "15.10 08:00 Zadanie co tydzień");
    // The task was also missed on 15 and 30 October. Marking its last missed occurrence done does
    // not bring an older one back into the agenda.
    EXPECT_TRUE(again.agenda(QDate(2026, 11, 6)).isEmpty());
}

// Moves one occurrence of the zoned event and removes another. Both have to be written on the
// clock of Europe/Warsaw, since a time without the TZID would no longer name the same moment of
// the series.
TEST_F(Recurrence, AZonedOccurrenceMovedOrRemovedKeepsItsZone) {
    Schedule schedule = ics::read(weekly);
    ScheduleEntry* moved = schedule.edit(QStringLiteral("strefa/20261029T080000"), stamp);
    ASSERT_NE(moved, nullptr);
    // Only the start is set here. The lesson lasts an hour, and the DTEND expected below moves
    // along with it, from 09:00 to 10:30.
    moved->time = QTime(9, 30);
    // Removing an occurrence by its key keeps the series and adds an EXDATE for that moment.
    ASSERT_TRUE(schedule.remove(QStringLiteral("strefa/20261105T080000")));
    const QByteArray written = calendarfile::checkedText(schedule, stamp, name);
    // RECURRENCE-ID keeps the original 08:00, which ties the component to its place in the series;
    // the new time goes into DTSTART.
    EXPECT_TRUE(written.contains("RECURRENCE-ID;TZID=Europe/Warsaw:20261029T080000\r\n"));
    EXPECT_TRUE(written.contains("DTSTART;TZID=Europe/Warsaw:20261029T093000\r\n"));
    EXPECT_TRUE(written.contains("DTEND;TZID=Europe/Warsaw:20261029T103000\r\n"));
    EXPECT_TRUE(written.contains("EXDATE;TZID=Europe/Warsaw:20261105T080000\r\n"));

    const Schedule again = ics::read(written);
    EXPECT_EQ(shown(again.day(QDate(2026, 10, 29))),
              (QStringList{"29.10 07:00 Lekcja w UTC", "29.10 09:30 Lekcja w strefie", "29.10 10:00 Przesunięte [x]"}));
    EXPECT_EQ(shown(again.day(QDate(2026, 11, 5))),
              (QStringList{"05.11 07:00 Lekcja w UTC", "05.11 08:00 Zadanie co tydzień"}));
    EXPECT_EQ(shown(again.day(QDate(2026, 11, 12))).size(), 2) << "the other weeks stay";
}

// By October 2026 a rule that fires each second since 1970 has passed well over a billion
// occurrences, so walking them from the start is out of the question. The test sets upper limits,
// not exact results.
TEST_F(Recurrence, ARuleWithoutEndCostsABoundedAmount) {
    const Schedule schedule =
        ics::read(QByteArray("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n"
                             "BEGIN:VTODO\r\nUID:s\r\nDTSTAMP:20260101T000000Z\r\n"
                             "SUMMARY:Co sekundę\r\nDUE:19700101T000000\r\n"
                             "RRULE:FREQ=SECONDLY\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"));
    EXPECT_LE(schedule.day(QDate(2026, 10, 29)).size(), recurrence::mostOccurrences);
    // The extra one is the last missed occurrence, which the agenda lists before those of the day
    // itself.
    EXPECT_LE(schedule.agenda(QDate(2026, 10, 29)).size(), 1 + recurrence::mostOccurrences);
    EXPECT_LE(schedule.busyDays(QDate(2026, 1, 1), QDate(2026, 12, 31)).size(), 365);
}

namespace {

// A calendar of `copies` events, each repeating by `rule` from `start`.
QByteArray repeating(const QByteArray& rule, int copies, const QByteArray& start = "20261201T080000") {
    QByteArray text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n";
    for (int i = 0; i < copies; ++i)
        text += "BEGIN:VEVENT\r\nUID:r" + QByteArray::number(i) +
                "\r\nDTSTAMP:20261201T000000Z\r\nSUMMARY:Reguła\r\nDTSTART:" + start + "\r\nRRULE:" + rule +
                "\r\nEND:VEVENT\r\n";
    return text + "END:VCALENDAR\r\n";
}

}  // namespace

// Rules libical would walk for minutes to find no occurrence: each shows at its start
// alone. A test that hangs here fails by its time-out.
TEST_F(Recurrence, RulesThatNeverMatchShowAtTheirStartAlone) {
    // February has no 30th and April no 31st, so no date can satisfy these rules. The copies
    // multiply the cost: a search that is bearable for one event must also be bearable for 20 or
    // 1000 in one file.
    const struct {
        const char* rule;
        int copies;
    } cases[] = {
        {"FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", 1},
        {"FREQ=MINUTELY;BYMONTH=2;BYMONTHDAY=30", 1},
        {"FREQ=HOURLY;BYMONTH=4;BYMONTHDAY=31", 1},
        {"FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30;BYHOUR=8;BYMINUTE=0", 1},
        {"FREQ=SECONDLY;COUNT=10;BYMONTH=2;BYMONTHDAY=30", 1},
        {"FREQ=DAILY;BYMONTH=2;BYMONTHDAY=30", 20},
        {"FREQ=MONTHLY;BYMONTH=4;BYMONTHDAY=31", 20},
        {"FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30;BYDAY=2MO", 20},
        {"FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const Schedule schedule = ics::read(repeating(c.rule, c.copies));
        // The start counts as an occurrence even though the rule itself does not match 1 December.
        EXPECT_EQ(schedule.day(QDate(2026, 12, 1)).size(), c.copies);
        EXPECT_TRUE(schedule.day(QDate(2026, 12, 17)).isEmpty());
        EXPECT_EQ(schedule.agenda(QDate(2026, 12, 1)).size(), c.copies);
        EXPECT_EQ(schedule.busyDays(QDate(2026, 11, 17), QDate(2027, 1, 14)), QList<QDate>{QDate(2026, 12, 1)});
    }
}

// The shown days count, not the days before them: a rule from 1 December shows on the
// 17th from midnight, and marks every day of the month.
TEST_F(Recurrence, FrequentRulesFromBeforeTheViewShowInIt) {
    // The count and the times are those of 17 December. With INTERVAL=7 the steps run from 1
    // December 08:00: midnight is 22560 minutes later, the next multiple of 7 is 22561, hence
    // 00:01, and 205 further steps end at 23:56, which makes 206. For a rule on each second the
    // last time, 00:08:19, is second 499, where the limit of one series cuts the day off.
    const struct {
        const char* rule;
        int onTheDay;
        const char* first;
        const char* last;
    } cases[] = {
        {"FREQ=SECONDLY", recurrence::mostOccurrences, "00:00:00", "00:08:19"},
        {"FREQ=MINUTELY;INTERVAL=5", 288, "00:00:00", "23:55:00"},
        {"FREQ=MINUTELY;INTERVAL=30", 48, "00:00:00", "23:30:00"},
        {"FREQ=HOURLY", 24, "00:00:00", "23:00:00"},
        {"FREQ=MINUTELY;INTERVAL=7", 206, "00:01:00", "23:56:00"},
        {"FREQ=SECONDLY;BYHOUR=23;BYMINUTE=59;BYSECOND=59", 1, "23:59:59", "23:59:59"},
        {"FREQ=MINUTELY;BYMINUTE=59", 24, "00:59:00", "23:59:00"},
        {"FREQ=HOURLY;BYHOUR=15,9", 2, "09:00:00", "15:00:00"},
        {"FREQ=HOURLY;BYHOUR=7,9", 2, "07:00:00", "09:00:00"},
    };
    QList<QDate> december;
    for (QDate day(2026, 12, 1); day.month() == 12; day = day.addDays(1))
        december << day;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const Schedule schedule = ics::read(repeating(c.rule, 1));
        const QList<ScheduleEntry> day = schedule.day(QDate(2026, 12, 17));
        // This has to be an ASSERT: first() and last() below need a list that is not empty.
        ASSERT_EQ(day.size(), c.onTheDay);
        EXPECT_EQ(day.first().time->toString("HH:mm:ss"), c.first);
        EXPECT_EQ(day.last().time->toString("HH:mm:ss"), c.last);
        EXPECT_EQ(schedule.busyDays(QDate(2026, 11, 17), QDate(2026, 12, 31)), december);
        // The start shows at 08:00 even where the rule names other hours. With BYHOUR=7,9 the
        // 07:00 of that day lies before the start and must stay out.
        EXPECT_EQ(schedule.day(QDate(2026, 12, 1)).first().time, QTime(8, 0)) << "nothing before its start";
    }
    // A thousand of them show their first occurrences each, not half a million in all.
    const Schedule many = ics::read(repeating("FREQ=SECONDLY", 1000));
    const QList<ScheduleEntry> crowded = many.day(QDate(2026, 12, 17));
    // Seconds 0 to 4 of a thousand series are at most 5000 entries, against 1000 times 500 if the
    // limit of one series were the sole one.
    EXPECT_EQ(crowded.size(), recurrence::mostOccurrencesInAll);
    EXPECT_EQ(crowded.last().time, QTime(0, 0, 4));
    // The limit on shown entries must not leave days unmarked.
    EXPECT_EQ(many.busyDays(QDate(2026, 11, 17), QDate(2026, 12, 31)), december);
    // A task repeating every five minutes waits by its very last occurrence before today.
    QByteArray task = repeating("FREQ=MINUTELY;INTERVAL=5", 1);
    // Turns both the BEGIN and the END line into a task's. It has a DTSTART but no DUE, and is
    // still listed by its start.
    task.replace("VEVENT", "VTODO");
    EXPECT_EQ(shown(ics::read(task).agenda(QDate(2026, 12, 18))).first(), "17.12 23:55 Reguła");
}

// A series ends at its UNTIL or after its COUNT, and EXDATE leaves out the moment it
// names, or every occurrence on the day a date names, on the series' own clock.
TEST_F(Recurrence, EndsAndExceptionsLeaveTheirDaysOut) {
    // Both ends of UNTIL are tried: the occurrence at exactly 08:00 belongs to the series, and one
    // second less drops it. An EXDATE of 09:00 matches no occurrence at 08:00 and removes nothing.
    // In the last case a date takes out both 08:00 and 20:00 of 2 December.
    const struct {
        const char* rule;
        QList<int> days;
    } cases[] = {
        {"FREQ=DAILY;UNTIL=20261204T080000", {1, 2, 3, 4}},
        {"FREQ=DAILY;UNTIL=20261204T075959", {1, 2, 3}},
        {"FREQ=WEEKLY;UNTIL=20261215T235959Z", {1, 8, 15}},
        {"FREQ=DAILY;COUNT=3", {1, 2, 3}},
        {"FREQ=WEEKLY\r\nEXDATE:20261208T080000", {1, 15, 22, 29}},
        {"FREQ=WEEKLY\r\nEXDATE:20261208T090000", {1, 8, 15, 22, 29}},
        {"FREQ=WEEKLY\r\nEXDATE;VALUE=DATE:20261208", {1, 15, 22, 29}},
        {"FREQ=WEEKLY\r\nEXDATE;VALUE=DATE:20261208,20261222", {1, 15, 29}},
        {"FREQ=HOURLY;INTERVAL=12;UNTIL=20261205T235959Z\r\nEXDATE;VALUE=DATE:20261202", {1, 3, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const Schedule schedule = ics::read(repeating(c.rule, 1));
        QList<QDate> expected;
        for (int day : c.days)
            expected << QDate(2026, 12, day);
        // The days are gathered one at a time through day and then compared with busyDays, so the
        // list and the marks in the calendar cannot drift apart.
        QList<QDate> shownOn;
        for (QDate day(2026, 12, 1); day.month() == 12; day = day.addDays(1))
            if (!schedule.day(day).isEmpty())
                shownOn << day;
        EXPECT_EQ(shownOn, expected);
        EXPECT_EQ(schedule.busyDays(QDate(2026, 12, 1), QDate(2026, 12, 31)), expected);
    }
}
