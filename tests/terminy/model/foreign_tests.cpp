/*
 * Reads calendars made by other programs, changes entries through Schedule and compares the text
 * written back byte by byte. The usual path is ics::read, a change to a ScheduleEntry,
 * calendarfile::checkedText, and ics::read again to see that the values survived. An entry
 * remembers its place and its own text in the file (at, source), and the comparisons cut the file
 * there. Further tests go through calendarfile::write or ScheduleFile, to see what is left on disk
 * after a refusal or a change. Where local times matter, a LocalZone is set before reading.
 */
#include "foreigncalendar.h"
#include "othercalendars.h"
#include "scheduletesting.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/icscodec.h"
#include "terminy/model/schedulefile.h"
#include "tests/support/programfolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Later than the stamps in the calendars used here, so a rewritten DTSTAMP differs from the old
// one and shows up among the changed lines.
const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 30, 15), Qt::UTC);
const QString name = QStringLiteral("Moje zadania");

using Names = QSet<QByteArray>;

using othercalendars::crlfText;

// Throws on a missing key, so a wrong key ends the test with its name and not with a null pointer.
// The reference points into the schedule and is good only while that schedule keeps its entries in
// place.
ScheduleEntry& found(Schedule& schedule, const QString& key) {
    ScheduleEntry* entry = schedule.find(key);
    if (!entry)
        throw std::runtime_error("no entry " + key.toStdString());
    return *entry;
}

}  // namespace

TEST(ForeignCalendar, UntouchedComponentsStayByteForByteAndAChangeTouchesOnlyItsLines) {
    // One change to one entry: lines holds the property names that may differ afterwards, and must
    // match exactly, neither more nor fewer.
    struct Case {
        const char* what;
        bool crlf;
        const char* key;
        std::function<void(ScheduleEntry&)> change;
        Names lines;
        QByteArray expected;  // a line the changed component holds afterwards
    };
    // The expected line may be a changed one or one that must stay. Moving the event from 13 to 14
    // March sets just its date, yet DTEND has to follow to 14 March 16:00; renaming the folded
    // task must leave its DESCRIPTION with the escaped line break.
    const Case cases[] = {
        {"a zoned task renamed",
         true,
         "t-strefa@szkola",
         [](ScheduleEntry& e) { e.text = QStringLiteral("Oceny roczne"); },
         {"SUMMARY", "DTSTAMP"},
         "DUE;TZID=Europe/Warsaw:20250310T100000"},
        {"a zoned task an hour later keeps its zone",
         true,
         "t-strefa@szkola",
         [](ScheduleEntry& e) { e.time = e.time->addSecs(3600); },
         {"DUE", "DTSTAMP"},
         "DUE;TZID=Europe/Warsaw:20250310T110000"},
        {"a UTC task a day later stays UTC",
         true,
         "t-utc@szkola",
         [](ScheduleEntry& e) { e.date = e.date.addDays(1); },
         {"DUE", "DTSTAMP"},
         "DUE:20250312T150000Z"},
        {"a whole-day task moved stays a date",
         true,
         "t-dzien@szkola",
         [](ScheduleEntry& e) { e.date = QDate(2025, 10, 15); },
         {"DUE", "DTSTAMP"},
         "DUE;VALUE=DATE:20251015"},
        {"a whole-day task done",
         true,
         "t-dzien@szkola",
         [](ScheduleEntry& e) { e.done = true; },
         {"STATUS", "COMPLETED", "PERCENT-COMPLETE", "DTSTAMP"},
         "STATUS:COMPLETED"},
        {"a folded Polish text renamed",
         true,
         "t-zawiniety@szkola",
         [](ScheduleEntry& e) { e.text += QStringLiteral(" i pojutrze"); },
         {"SUMMARY", "DTSTAMP"},
         "DESCRIPTION:wiersz pierwszy\\nwiersz drugi"},
        {"an event a day later, its end with it",
         true,
         "e-rada@szkola",
         [](ScheduleEntry& e) { e.date = e.date.addDays(1); },
         {"DTSTART", "DTEND", "DTSTAMP"},
         "DTEND;TZID=Europe/Warsaw:20250314T160000"},
        {"a task of the second calendar renamed",
         true,
         "drugi-1@szkola",
         [](ScheduleEntry& e) { e.text = QStringLiteral("Zmieniony"); },
         {"SUMMARY", "DTSTAMP"},
         "DUE:20250314T090000"},
        {"lines ending in LF alone keep doing so",
         false,
         "t-utc@szkola",
         [](ScheduleEntry& e) { e.text = QStringLiteral("Zebranie w szkole"); },
         {"SUMMARY", "DTSTAMP"},
         "PRIORITY:1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray foreign = foreignCalendar(c.crlf);
        Schedule schedule = ics::read(foreign);
        // Writing with no change must give back the input itself, stamps included. An ASSERT
        // leaves the whole test, so the cases after it do not run.
        ASSERT_EQ(ics::write(schedule, stamp, name), foreign) << "nothing changed, nothing written differently";
        ScheduleEntry& entry = found(schedule, c.key);
        // Place and source are taken before the change, since they describe the component as it
        // stands in the foreign text.
        const qsizetype at = entry.at;
        const QByteArray before = entry.source;
        c.change(entry);
        // The values wanted are those right after the change; the text read back at the end is
        // held against them.
        const EntryValues wanted = entry.values();

        QByteArray written;
        try {
            written = calendarfile::checkedText(schedule, stamp, name);
        } catch (const AppError& e) {
            // checkedText gave no text, so the report shows what the plain ics::write makes of the
            // schedule, and the next case still runs.
            ADD_FAILURE() << e.text().toStdString() << "\n" << ics::write(schedule, stamp, name).toStdString();
            continue;
        }
        // The number of bytes behind the component. Counting from the end keeps the comparison
        // right when the component grows or shrinks: in a file of 1000 bytes with 200 at place
        // 300, after is 500 whatever the new length.
        const qsizetype after = foreign.size() - at - before.size();
        ASSERT_EQ(written.left(at), foreign.left(at));
        ASSERT_EQ(written.right(after), foreign.right(after));
        // What lies between the two untouched parts is the rewritten component, however long it
        // has become.
        const QByteArray component = written.mid(at, written.size() - at - after);
        EXPECT_EQ(changedLines(before, component), c.lines) << component.toStdString();
        EXPECT_TRUE(component.contains(c.expected)) << component.toStdString();
        // Looks for CRLF in the rewritten component alone: it must be there when the file used it
        // and absent when the file used LF.
        EXPECT_EQ(component.contains("\r\n"), c.crlf);

        Schedule again = ics::read(written);
        EXPECT_EQ(found(again, c.key).values(), wanted);
    }
}

// Covers what is read as an entry and where additions and removals land in a file of two
// calendars.
TEST(ForeignCalendar, EventsStayEventsAndWhatIsNotAnEntryIsKept) {
    const Schedule schedule = ics::read(foreignCalendar());
    QStringList keys;
    for (const ScheduleEntry& entry : schedule.entries)
        keys << entry.key + (entry.kind == ScheduleEntry::Kind::Event ? "(e)" : "") + (entry.repeats ? "(r)" : "");
    // Entries come in file order across both calendars, with the repeating event listed once and
    // the journal not at all.
    EXPECT_EQ(keys, (QStringList{"t-strefa@szkola", "t-utc@szkola", "t-dzien@szkola", "t-zawiniety@szkola",
                                 "e-rada@szkola(e)", "e-kolo@szkola(e)(r)", "drugi-1@szkola"}));
    // The fold is joined, so "ćwicz" and "enia" become one word, and the backslashes before the
    // comma and the semicolon are gone.
    EXPECT_EQ(schedule.entries[3].text,
              QStringLiteral("Długi opis z polskimi znakami: zażółć gęślą jaźń, Łódź; ćwiczenia na jutro"));

    // An entry removed and one added: both calendars and all the rest stay.
    Schedule changed = schedule;
    changed.remove(QStringLiteral("t-utc@szkola"));
    changed.entries << entry("nowy", QDate(2025, 3, 20), QTime(8, 0), QStringLiteral("Nowy wpis"));
    // The name passed in differs from the file's own X-WR-CALNAME, which is what the check for it
    // further down relies on.
    const QByteArray written = calendarfile::checkedText(changed, stamp, name);
    EXPECT_FALSE(written.contains("t-utc@szkola"));
    EXPECT_EQ(written.count("BEGIN:VCALENDAR"), 2);
    EXPECT_TRUE(written.contains("BEGIN:VJOURNAL\r\nUID:j-1@szkola"));
    EXPECT_TRUE(written.contains("PRODID:-//Szkoła//python-icalendar//PL\r\nX-WR-CALNAME:Szkoła\r\n"));
    EXPECT_FALSE(written.contains("Moje zadania")) << "a calendar keeps its own name";
    // New entries go at the end of the first calendar.
    const qsizetype added = written.indexOf("SUMMARY:Nowy wpis");
    // The journal is the last component of the first calendar, so the new entry has to come after
    // it. A summary not found gives -1 and fails here.
    EXPECT_GT(added, written.indexOf("UID:j-1@szkola"));
    EXPECT_LT(added, written.indexOf("PRODID:-//Drugi program//PL"));
}

// Every write is read back first; what our reader would refuse or read otherwise is
// never written, and what we did not change is never turned into something else.
TEST(ForeignCalendar, NothingIsWrittenThatOurReaderWouldRefuse) {
    // Four odd tasks: one with no summary, one completed in the year 3500, one due in month 81,
    // and one whose stamp is a date without a time.
    const QByteArray odd = crlfText(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VTODO\nUID:bez-tresci\nDTSTAMP:20250301T080000Z\nDUE:20250310T100000\nEND:VTODO\n"
        "BEGIN:VTODO\nUID:daleko\nDTSTAMP:20250301T080000Z\nSUMMARY:Daleko\nDUE:20250310T100000\n"
        "STATUS:COMPLETED\nCOMPLETED:35000101T000000Z\nEND:VTODO\n"
        "BEGIN:VTODO\nUID:miesiac-81\nDTSTAMP:20250301T080000Z\nSUMMARY:Zły miesiąc\n"
        "DUE:20248102T100000Z\nEND:VTODO\n"
        "BEGIN:VTODO\nUID:stempel-data\nDTSTAMP:20250301\nSUMMARY:Stempel\nDUE:20250311T100000\n"
        "END:VTODO\n"
        "END:VCALENDAR\n");
    Schedule schedule = ics::read(odd);
    // The task with month 81 gives no entry, but its text has to live on in the output, which is
    // checked below.
    ASSERT_EQ(schedule.entries.size(), 3) << "a month 81 is no day to show";
    // Moves the first two tasks, so their components are rewritten, and leaves the third alone to
    // see that its stamp stays.
    for (ScheduleEntry& entry : schedule.entries)
        if (entry.uid != "stempel-data")
            entry.date = entry.date.addDays(1);
    const QByteArray written = calendarfile::checkedText(schedule, stamp, name);
    // The task without a summary must not gain an empty one by being moved.
    EXPECT_FALSE(written.contains("SUMMARY:\r\n"));
    EXPECT_TRUE(written.contains("COMPLETED:35000101T000000Z"));
    EXPECT_TRUE(written.contains("DUE:20248102T100000Z"));
    // A date that could not be understood must not come out as zeros, nor may the error notes
    // libical adds while parsing reach the file.
    EXPECT_FALSE(written.contains("00000000T000000"));
    EXPECT_FALSE(written.contains("X-LIC-ERROR"));
    EXPECT_EQ(ics::read(written).entries.size(), 3);
    EXPECT_TRUE(written.contains("DTSTAMP:20250301\r\n")) << "an entry not changed keeps its stamp as it was";
    // A tab is accepted in a summary, unlike the characters tried below. The entry now counts as
    // changed, so its date-only stamp has to be replaced.
    found(schedule, "stempel-data").text = QStringLiteral("Stempel\tz tabulatorem");
    EXPECT_FALSE(calendarfile::checkedText(schedule, stamp, name).contains("DTSTAMP:20250301\r\n"));

    // Control characters no calendar keeps are refused in words, and the file stays.
    ProgramFolder folder({QStringLiteral("Terminarz")});
    folder.write("Terminarz/k.ics", odd);
    // The first literal is split because a hex escape takes as many digits as follow: "\x01b"
    // would be the one character 0x1B. The other two texts are a lone carriage return and DEL.
    for (const QString& text : {QStringLiteral("a\x01"
                                               "b"),
                                QStringLiteral("wiersz\r"), QStringLiteral("x\x7F")}) {
        // A new copy for each text, so that a refusal is due to this text and not to one tried
        // before.
        Schedule withControl = schedule;
        withControl.entries << entry("sterujace", QDate(2025, 3, 1), QTime(8, 0), text);
        try {
            calendarfile::write(folder.file("Terminarz/k.ics"), withControl, stamp, name);
            ADD_FAILURE() << "written: " << text.toStdString();
        } catch (const AppError& e) {
            // The message has to speak of control characters in the user's language; some other
            // AppError would not do.
            EXPECT_TRUE(e.text().contains(QStringLiteral("znaki sterujące"))) << e.text().toStdString();
        }
    }
    // A day no reader takes back as it was given.
    Schedule farAway = schedule;
    // The year in an iCalendar date has four digits, so 12000 does not fit.
    farAway.entries << entry("rok", QDate(12000, 1, 1), QTime(8, 0), QStringLiteral("Za daleko"));
    EXPECT_THROW(calendarfile::write(folder.file("Terminarz/k.ics"), farAway, stamp, name), AppError);
    // Compared after the three refused texts and the refused year, so none of those four attempts
    // may have altered the file.
    EXPECT_EQ(folder.read("Terminarz/k.ics"), odd);
}

// A byte order mark before the calendar stays, and so does every byte the change does not touch.
TEST(ForeignCalendar, AFileWithAByteOrderMarkTakesAChangeAndKeepsTheMark) {
    // The three bytes of the mark are part of the file text here, and the sums below take an
    // entry's place as counted from the first of them.
    const QByteArray foreign = "\xEF\xBB\xBF" + foreignCalendar();
    ProgramFolder folder({QStringLiteral("Terminarz")});
    folder.write("Terminarz/Moje zadania.ics", foreign);
    const ScheduleFile file(folder.path(), name);
    Schedule read = file.read();
    // A copy, because read is filled again below while the old place and source are still the
    // measure of what was written.
    const ScheduleEntry before = found(read, "t-utc@szkola");
    // The change is made on the schedule that ScheduleFile hands to the function; the one read
    // above stays as it was.
    file.change(stamp, [](Schedule& s) { found(s, "t-utc@szkola").text = QStringLiteral("Zebranie w szkole"); });

    const QByteArray written = folder.read("Terminarz/Moje zadania.ics");
    const qsizetype after = foreign.size() - before.at - before.source.size();
    EXPECT_EQ(written.left(before.at), foreign.left(before.at));
    EXPECT_EQ(written.right(after), foreign.right(after));
    EXPECT_EQ(changedLines(before.source, written.mid(before.at, written.size() - before.at - after)),
              (Names{"SUMMARY", "DTSTAMP"}));
    read = file.read();
    EXPECT_EQ(found(read, "t-utc@szkola").text, QStringLiteral("Zebranie w szkole"));
}

// Times in a zone libical knows by no name (a Windows name, a school's own) follow the
// rules the file gives for it.
TEST(ForeignCalendar, AZoneTheFileDefinesUnderAnUnknownNameIsReadByItsRules) {
    // The first zone carries a Windows name with yearly rules, +1 in winter and +2 in summer; the
    // second is a school's own, at +3 all year.
    const QByteArray calendar = crlfText(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VTIMEZONE\nTZID:Central European Standard Time\n"
        "BEGIN:STANDARD\nDTSTART:16010101T030000\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\n"
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:16010101T020000\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\n"
        "RRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\nEND:DAYLIGHT\nEND:VTIMEZONE\n"
        "BEGIN:VTIMEZONE\nTZID:Strefa szkoły\nBEGIN:STANDARD\nDTSTART:19700101T000000\n"
        "TZOFFSETFROM:+0300\nTZOFFSETTO:+0300\nEND:STANDARD\nEND:VTIMEZONE\n"
        "BEGIN:VEVENT\nUID:zima\nDTSTAMP:20260101T000000Z\nSUMMARY:Zima\n"
        "DTSTART;TZID=Central European Standard Time:20270112T100000\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:lato\nDTSTAMP:20260101T000000Z\nSUMMARY:Lato\n"
        "DTSTART;TZID=Central European Standard Time:20270615T100000\nEND:VEVENT\n"
        "BEGIN:VTODO\nUID:wlasna\nDTSTAMP:20260101T000000Z\nSUMMARY:Własna\n"
        "DUE;TZID=Strefa szkoły:20270112T100000\nEND:VTODO\n"
        "END:VCALENDAR\n");
    // Each event is at 10:00 on its zone's clock. In January that is 09:00 UTC, so 10:00 in Warsaw
    // and 04:00 in New York; in June 08:00 UTC, so again 10:00 and 04:00. The school's 10:00 is
    // 07:00 UTC, 08:00 and 02:00.
    const struct {
        const char* zone;
        QTime winter, summer, own;
    } cases[] = {
        {"UTC", QTime(9, 0), QTime(8, 0), QTime(7, 0)},
        {"Europe/Warsaw", QTime(10, 0), QTime(10, 0), QTime(8, 0)},
        {"America/New_York", QTime(4, 0), QTime(4, 0), QTime(2, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        // Set before reading, since entries hold their times on the computer's clock and are
        // worked out by ics::read.
        LocalZone zone(c.zone);
        Schedule schedule = ics::read(calendar);
        EXPECT_EQ(found(schedule, "zima").time, c.winter);
        EXPECT_EQ(found(schedule, "lato").time, c.summer);
        EXPECT_EQ(found(schedule, "wlasna").time, c.own);
        // Moved an hour on this clock, it is written on the zone's own clock.
        found(schedule, "zima").time = c.winter.addSecs(3600);
        // The line is the same under all three clocks: in New York 04:00 becomes 05:00, which is
        // 10:00 UTC and 11:00 at +1.
        EXPECT_TRUE(calendarfile::checkedText(schedule, stamp, name)
                        .contains("DTSTART;TZID=Central European Standard Time:20270112T110000\r\n"));
    }
}

// Another program's leap second is a time like any other, the second before the next minute.
TEST(ForeignCalendar, ALeapSecondStaysAnEntry) {
    // With the computer on UTC, the time with Z and the floating one fall on the same day and
    // second; in Warsaw the first would already be 1 January.
    LocalZone utc("UTC");
    const QByteArray calendar = crlfText(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VEVENT\nUID:utc\nDTSTAMP:20161201T000000Z\nSUMMARY:Sekunda przestępna\n"
        "DTSTART:20161231T235960Z\nEND:VEVENT\n"
        "BEGIN:VTODO\nUID:lokalna\nDTSTAMP:20161201T000000Z\nSUMMARY:Lokalna\nDUE:20161231T235960\nEND:VTODO\n"
        "END:VCALENDAR\n");
    Schedule schedule = ics::read(calendar);
    ASSERT_EQ(schedule.entries.size(), 2);
    for (const ScheduleEntry& entry : schedule.entries) {
        EXPECT_EQ(entry.date, QDate(2016, 12, 31)) << entry.uid.toStdString();
        // QTime has no second 60, so the entry shows 23:59:59.
        EXPECT_EQ(entry.time, QTime(23, 59, 59)) << entry.uid.toStdString();
    }
    // Renames just the local task, so its component is rewritten while the event's is not.
    found(schedule, "lokalna").text = QStringLiteral("Zmieniona");
    const QByteArray written = calendarfile::checkedText(schedule, stamp, name);
    EXPECT_TRUE(written.contains("DTSTART:20161231T235960Z\r\n"));
    // The time was not changed, so the line keeps its second 60 and is not rebuilt from the
    // 23:59:59 the entry holds.
    EXPECT_TRUE(written.contains("DUE:20161231T235960\r\n"));
}
