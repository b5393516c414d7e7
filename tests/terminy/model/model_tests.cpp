/*
 * Checks how schedules are named, ordered, coded as iCalendar text and kept on disk. Most codec
 * tests take the same round: text goes through ics::read into a Schedule, one entry is changed,
 * and ics::write or calendarfile::checkedText turns it back into bytes. Those bytes are then
 * parsed by libical through ParsedCalendar, so the writer is not judged by our own reader alone.
 * The ScheduleFile tests work in a ProgramFolder and fork child processes where two programs or a
 * killed one are needed. The tests build their own schedules and folders and share only a fixed
 * time stamp, so their order does not matter.
 */
#include "scheduletesting.h"
#include "shared/model/text/cp1250.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/icscodec.h"
#include "terminy/model/schedulefile.h"
#include "terminy/model/schedulename.h"
#include "tests/support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// One fixed moment in local time, so results can be compared exactly. It shows up in two forms:
// converted to UTC in DTSTAMP, and as the local digits 20261215-093015 in the names of files put
// aside.
const QDateTime stamp(QDate(2026, 12, 15), QTime(9, 30, 15));

// Lets the calendars below be typed with plain \n. The text must not hold \r\n already, since that
// would become \r\r\n, and it ends at the first zero byte because it comes in as a C string.
QByteArray crlf(const char* lines) { return QByteArray(lines).replace("\n", "\r\n"); }

}  // namespace

// Separators, reserved characters and control characters each become one underscore, and dots and
// spaces are stripped from the ends. "../../etc/passwd" first gives ".._.._etc_passwd" and then
// loses its leading dots. A name with nothing left, such as "..", falls back to the standard one.
// The limit is 100 UTF-16 units without the extension: 98 letters and an emoji of two units just
// fit, while after 99 letters the cut would split the emoji.
TEST(ScheduleName, AnyNameBecomesOneFileInsideTheFolder) {
    const struct {
        QString name;
        QString file;
    } cases[] = {
        {QStringLiteral("Moje zadania"), QStringLiteral("Moje zadania.ics")},
        {QStringLiteral("Zajęcia klasy 3b"), QStringLiteral("Zajęcia klasy 3b.ics")},
        {QStringLiteral("../../etc/passwd"), QStringLiteral("_.._etc_passwd.ics")},
        {QStringLiteral("a\\b:c*d?e\"f<g>h|i"), QStringLiteral("a_b_c_d_e_f_g_h_i.ics")},
        {QStringLiteral("wiersz\ndrugi\t"), QStringLiteral("wiersz_drugi_.ics")},
        {QStringLiteral(" .ukryty. "), QStringLiteral("ukryty.ics")},
        {QStringLiteral(".."), QStringLiteral("Moje zadania.ics")},
        {QString(), QStringLiteral("Moje zadania.ics")},
        {QString(300, u'ż'), QString(100, u'ż') + QStringLiteral(".ics")},
        // Where the diploma rule would differ, a schedule keeps the file it has had.
        {QStringLiteral("Rada\x7fklas"), QStringLiteral("Rada_klas.ics")},
        {QStringLiteral("CON"), QStringLiteral("CON.ics")},
        {QStringLiteral("Zebranie  rodziców \U0001F600"), QStringLiteral("Zebranie  rodziców \U0001F600.ics")},
        {QString(98, u'ż') + QStringLiteral("\U0001F600x"), QString(98, u'ż') + QStringLiteral("\U0001F600.ics")},
        // An emoji across the cut goes whole.
        {QString(99, u'ż') + QStringLiteral("\U0001F600x"), QString(99, u'ż') + QStringLiteral(".ics")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(schedulename::fileName(c.name), c.file) << c.name.toStdString();
}

// Only the first argument counts; the "x" after it is ignored. A line break inside the name
// becomes a space and the ends are trimmed, so the result is one line.
TEST(ScheduleName, NoArgumentOrABlankOneGivesTheStandardSchedule) {
    EXPECT_EQ(schedulename::fromArguments({}), QStringLiteral("Moje zadania"));
    EXPECT_EQ(schedulename::fromArguments({QStringLiteral("   ")}), QStringLiteral("Moje zadania"));
    EXPECT_EQ(schedulename::fromArguments({QStringLiteral(" Rada\npedagogiczna "), QStringLiteral("x")}),
              QStringLiteral("Rada pedagogiczna"));
}

// The entries are listed out of order on purpose, so that the agenda has to sort them itself.
TEST(Agenda, TodayAndWhatIsStillOpenFromBeforeComeFirstInDayAndTimeOrder) {
    const QDate today(2026, 12, 15);
    Schedule schedule;
    schedule.entries = {
        entry("a", today, QTime(12, 0), QStringLiteral("Obiad")),
        entry("b", today.addDays(-1), QTime(8, 0), QStringLiteral("Zaległe zebranie")),
        entry("c", today.addDays(-7), std::nullopt, QStringLiteral("Zrobione dawno"), true),
        entry("d", today, QTime(7, 45), QStringLiteral("Dyżur"), true),
        entry("e", today.addDays(1), QTime(8, 0), QStringLiteral("Jutro")),
        entry("f", today, std::nullopt, QStringLiteral("Cały dzień")),
        entry("g", today.addDays(-30), QTime(9, 0), QStringLiteral("Dawno zaległe")),
    };
    QStringList shown;
    // Expected: open entries of earlier days, oldest first (g, b), then today with the all-day
    // entry before the timed ones (f, d, a). Entry c is left out as done before today and e as
    // tomorrow's, but d stays although it is done, because it belongs to today.
    for (const ScheduleEntry& e : schedule.agenda(today))
        shown << e.uid;
    EXPECT_EQ(shown, (QStringList{"g", "b", "f", "d", "a"}));
    // Both ends of the range count: the first day is busy through b and the last through e.
    EXPECT_EQ(schedule.busyDays(today.addDays(-1), today.addDays(1)),
              (QList<QDate>{today.addDays(-1), today, today.addDays(1)}));

    // At 10:00 the done 7:45 entry, the all-day one and the one at 12:00 are not overdue, while an
    // open one from 9:59 is. The result follows the order of the entries, not their dates, hence b
    // before g.
    const QDateTime now(today, QTime(10, 0));
    QStringList overdue;
    for (const ScheduleEntry& e : schedule.entries)
        if (isOverdue(e, now))
            overdue << e.uid;
    EXPECT_EQ(overdue, (QStringList{"b", "g"}));
    EXPECT_TRUE(isOverdue(entry("h", today, QTime(9, 59), "x"), now));
}

TEST(IcsCodec, LibicalReadsBackEveryFieldWeWrite) {
    // The colon, comma, semicolon and line break test the escaping of text values. In UTF-8 the
    // line is also longer than 75 bytes, so it has to be folded as well.
    const QString polish = QStringLiteral("Zebranie z rodzicami: sala 12, piętro 1; zażółć gęślą jaźń\nŁódź");
    Schedule schedule;
    schedule.entries = {entry("u1@terminy", QDate(2026, 12, 15), QTime(17, 30), polish),
                        entry("u2@terminy", QDate(2026, 12, 24), std::nullopt, QStringLiteral("Wigilia")),
                        entry("u3@terminy", QDate(2026, 12, 14), QTime(8, 0), QStringLiteral("Sprawdzian"), true)};
    // Given in UTC so that the expected COMPLETED value is the same in any time zone the test runs
    // in.
    schedule.entries[2].completed = QDateTime(QDate(2026, 12, 14), QTime(10, 0), Qt::UTC);
    const QByteArray bytes = ics::write(schedule, stamp, QStringLiteral("Moje zadania"));

    ParsedCalendar parsed(bytes);
    ASSERT_TRUE(parsed.root);
    EXPECT_EQ(icalcomponent_isa(parsed.root.get()), ICAL_VCALENDAR_COMPONENT);
    EXPECT_EQ(icalcomponent_count_errors(parsed.root.get()), 0);
    EXPECT_EQ(ParsedCalendar::value(parsed.root.get(), ICAL_VERSION_PROPERTY), QStringLiteral("2.0"));
    EXPECT_FALSE(ParsedCalendar::value(parsed.root.get(), ICAL_PRODID_PROPERTY).isEmpty());
    const auto tasks = parsed.components(ICAL_VTODO_COMPONENT);
    // The schedule was filled with the 15th, 24th and 14th, so tasks[0] is u3, tasks[1] is u1 and
    // tasks[2] is u2.
    ASSERT_EQ(tasks.size(), 3u);
    // Written in day order.
    EXPECT_EQ(QString::fromUtf8(icalcomponent_get_uid(tasks[0])), QStringLiteral("u3@terminy"));
    EXPECT_EQ(icalcomponent_get_status(tasks[0]), ICAL_STATUS_COMPLETED);
    EXPECT_EQ(ParsedCalendar::value(tasks[0], ICAL_COMPLETED_PROPERTY), QStringLiteral("20261214T100000Z"));

    EXPECT_EQ(ParsedCalendar::summary(tasks[1]), polish);
    const icaltimetype due = icalcomponent_get_due(tasks[1]);
    EXPECT_FALSE(due.is_date);
    // The entry's local time is written with the same digits and without the Z that marks UTC.
    EXPECT_EQ(QString::fromUtf8(icaltime_as_ical_string(due)), QStringLiteral("20261215T173000"));
    EXPECT_EQ(icalcomponent_get_status(tasks[1]), ICAL_STATUS_NEEDSACTION);
    // The expected text is worked out from the stamp, not typed in, because its UTC hour depends
    // on the zone of the machine.
    EXPECT_EQ(ParsedCalendar::value(tasks[1], ICAL_DTSTAMP_PROPERTY),
              stamp.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));

    // An entry without a time must become a date value. Written as midnight it would come back as
    // an entry at 0:00.
    const icaltimetype allDay = icalcomponent_get_due(tasks[2]);
    EXPECT_TRUE(allDay.is_date);
    EXPECT_EQ(QString::fromUtf8(icaltime_as_ical_string(allDay)), QStringLiteral("20261224"));

    // Our own reading gives the same entries back.
    const Schedule again = ics::read(bytes);
    ASSERT_EQ(again.entries.size(), 3);
    for (const ScheduleEntry& written : schedule.entries) {
        // Matched by UID because the writer sorted the entries by day, so positions no longer
        // agree.
        auto read = std::find_if(again.entries.begin(), again.entries.end(),
                                 [&](const ScheduleEntry& e) { return e.uid == written.uid; });
        ASSERT_NE(read, again.entries.end());
        // The key is the plain UID as long as no other component in the text uses the same one.
        EXPECT_EQ(read->key, written.uid);
        EXPECT_EQ(read->date, written.date);
        EXPECT_EQ(read->time, written.time);
        EXPECT_EQ(read->text, written.text);
        EXPECT_EQ(read->done, written.done);
    }
}

TEST(IcsCodec, LinesAreFoldedBetweenCharactersAndEndWithCrLf) {
    Schedule schedule;
    // The 120 letters take 240 bytes in UTF-8, so the summary needs several folds. The limit
    // counts bytes, and a writer counting characters would make lines that are too long.
    schedule.entries = {entry("u", QDate(2026, 1, 2), QTime(8, 0), QString(120, u'ś') + QStringLiteral("ą ę"))};
    const QByteArray bytes = ics::write(schedule, stamp, QStringLiteral("Moje zadania"));
    ASSERT_TRUE(bytes.endsWith("\r\n"));
    // Only the last \n is chopped. Otherwise split would add an empty piece at the end, which has
    // no \r and would fail the check below.
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    for (const QByteArray& line : lines) {
        ASSERT_TRUE(line.endsWith('\r')) << line.toStdString();
        // The \r is still on the line and is not counted in the 75 bytes.
        EXPECT_LE(line.size() - 1, 75) << line.toStdString();
        // A new decoder for each line, so no half character is carried over from the line before.
        // A character cut by a fold then shows as an error on its own line.
        QStringDecoder utf8(QStringDecoder::Utf8);
        (void)QString(utf8(line));
        EXPECT_FALSE(utf8.hasError()) << "a character split over a fold: " << line.toStdString();
    }
}

// What the schedule does not model has to outlive a change: the zone, the journal, the alarm and
// the extra properties of the task.
TEST(IcsCodec, WhatOtherProgramsWroteSurvivesOurChanges) {
    const QByteArray foreign = crlf(
        "BEGIN:VCALENDAR\n"
        "VERSION:2.0\n"
        "PRODID:-//Inny program//PL\n"
        "X-WR-CALNAME:Szkoła\n"
        "BEGIN:VTIMEZONE\nTZID:Europe/Warsaw\nBEGIN:STANDARD\nDTSTART:19701025T030000\n"
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:19700329T020000\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\n"
        "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n"
        "BEGIN:VTODO\nUID:foreign-1\nDTSTAMP:20261201T080000Z\nSUMMARY:Wywiadówka\n"
        "DESCRIPTION:Przygotować oceny\nCATEGORIES:Szkoła\nPRIORITY:1\n"
        "DUE;TZID=Europe/Warsaw:20261216T170000\nSTATUS:IN-PROCESS\n"
        "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Przypomnienie\nTRIGGER:-PT30M\nEND:VALARM\n"
        "END:VTODO\n"
        "BEGIN:VTODO\nUID:undated\nDTSTAMP:20261201T080000Z\nSUMMARY:Kiedyś\nEND:VTODO\n"
        "BEGIN:VJOURNAL\nUID:journal\nDTSTAMP:20261201T080000Z\nSUMMARY:Notatka\nEND:VJOURNAL\n"
        "END:VCALENDAR\n");
    Schedule schedule = ics::read(foreign);
    // Only the dated task becomes an entry. The undated one and the journal are not shown, but the
    // counts after writing prove that they are kept.
    ASSERT_EQ(schedule.entries.size(), 1);
    ScheduleEntry& task = schedule.entries.front();
    EXPECT_EQ(task.text, QStringLiteral("Wywiadówka"));
    // IN-PROCESS counts as not done; ticking the task below has to replace it with COMPLETED.
    EXPECT_FALSE(task.done);
    task.text = QStringLiteral("Wywiadówka w 3b");
    task.done = true;

    ParsedCalendar parsed(ics::write(schedule, stamp, QStringLiteral("Moje zadania")));
    ASSERT_TRUE(parsed.root);
    EXPECT_EQ(icalcomponent_count_errors(parsed.root.get()), 0);
    EXPECT_EQ(parsed.components(ICAL_VTIMEZONE_COMPONENT).size(), 1u);
    EXPECT_EQ(parsed.components(ICAL_VJOURNAL_COMPONENT).size(), 1u);
    const auto tasks = parsed.components(ICAL_VTODO_COMPONENT);
    ASSERT_EQ(tasks.size(), 2u);
    // Found by UID, so the test does not depend on where the writer puts a changed task.
    icalcomponent* changed =
        QString::fromUtf8(icalcomponent_get_uid(tasks[0])) == QStringLiteral("foreign-1") ? tasks[0] : tasks[1];
    EXPECT_EQ(ParsedCalendar::summary(changed), QStringLiteral("Wywiadówka w 3b"));
    EXPECT_EQ(ParsedCalendar::value(changed, ICAL_DESCRIPTION_PROPERTY), QStringLiteral("Przygotować oceny"));
    EXPECT_EQ(ParsedCalendar::value(changed, ICAL_CATEGORIES_PROPERTY), QStringLiteral("Szkoła"));
    EXPECT_EQ(ParsedCalendar::value(changed, ICAL_PRIORITY_PROPERTY), QStringLiteral("1"));
    EXPECT_EQ(icalcomponent_get_status(changed), ICAL_STATUS_COMPLETED);
    EXPECT_NE(icalcomponent_get_first_component(changed, ICAL_VALARM_COMPONENT), nullptr);
    // The property from the source must be the only one. A second DUE beside it would leave two
    // answers to when the task is due.
    EXPECT_EQ(icalcomponent_count_properties(changed, ICAL_DUE_PROPERTY), 1);
    // The calendar keeps its own name.
    EXPECT_TRUE(QString::fromUtf8(icalcomponent_as_ical_string(parsed.root.get())).contains("X-WR-CALNAME:Szkoła"));
    // The name handed to ics::write must not get in when the calendar already brings one of its
    // own.
    EXPECT_FALSE(QString::fromUtf8(icalcomponent_as_ical_string(parsed.root.get())).contains("Moje zadania"));
}

TEST(IcsCodec, EventsAndTasksOfOtherProgramsBecomeEntries) {
    // The expected local date and time are computed from this, so the test holds in any time zone.
    const QDateTime utcNoon(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
    const Schedule schedule = ics::read(crlf(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
        "BEGIN:VEVENT\nUID:e1\nDTSTAMP:20261201T080000Z\nDTSTART:20261215T120000Z\nSUMMARY:Wycieczka\nEND:VEVENT\n"
        "BEGIN:VEVENT\nUID:e2\nDTSTAMP:20261201T080000Z\nDTSTART;VALUE=DATE:20261224\nSUMMARY:Wigilia\nEND:VEVENT\n"
        "BEGIN:VTODO\nUID:t1\nDTSTAMP:20261201T080000Z\nDTSTART:20261210T080000\nSUMMARY:Start\n"
        "STATUS:COMPLETED\nEND:VTODO\n"
        "BEGIN:VTODO\nUID:t1\nDTSTAMP:20261201T080000Z\nDUE:20261211T080000\nSUMMARY:Kopia\nEND:VTODO\n"
        "END:VCALENDAR\n"));
    // Entries come in the order of the text, which the indexes below rely on: e1, e2, then the two
    // tasks sharing t1.
    ASSERT_EQ(schedule.entries.size(), 4);
    const ScheduleEntry& trip = schedule.entries[0];
    EXPECT_EQ(trip.date, utcNoon.toLocalTime().date());
    EXPECT_EQ(trip.time, utcNoon.toLocalTime().time());
    // VALUE=DATE carries no hour, so the entry is an all-day one.
    EXPECT_FALSE(schedule.entries[1].time.has_value());
    EXPECT_EQ(schedule.entries[1].date, QDate(2026, 12, 24));
    EXPECT_TRUE(schedule.entries[2].done);
    // This task has no DUE, so its day and time come from DTSTART.
    EXPECT_EQ(schedule.entries[2].time, QTime(8, 0));
    // Two components with one UID stay two entries.
    EXPECT_EQ(schedule.entries[2].key, QStringLiteral("t1"));
    EXPECT_EQ(schedule.entries[3].key, QStringLiteral("t1#1"));

    // Written back, events stay events, and a task keeps the property its time came from.
    Schedule changed = schedule;
    // Moves only the day, from the 10th to the 12th. DTSTART must follow with its 08:00 kept, and
    // no DUE may be added beside it.
    changed.entries[2].date = QDate(2026, 12, 12);
    ParsedCalendar parsed(ics::write(changed, stamp, QStringLiteral("Moje zadania")));
    EXPECT_EQ(parsed.components(ICAL_VEVENT_COMPONENT).size(), 2u);
    const auto tasks = parsed.components(ICAL_VTODO_COMPONENT);
    ASSERT_EQ(tasks.size(), 2u);
    // Searched by summary because both tasks have the same UID.
    const auto start = std::find_if(tasks.begin(), tasks.end(),
                                    [](icalcomponent* t) { return ParsedCalendar::summary(t) == "Start"; });
    ASSERT_NE(start, tasks.end());
    EXPECT_EQ(ParsedCalendar::value(*start, ICAL_DTSTART_PROPERTY), QStringLiteral("20261212T080000"));
    EXPECT_EQ(icalcomponent_count_properties(*start, ICAL_DUE_PROPERTY), 0);
    EXPECT_EQ(ics::read(ics::write(changed, stamp, QStringLiteral("Moje zadania"))).entries.size(), 4);
}

TEST(IcsCodec, DamagedTextIsRefusedWithAReason) {
    // Each damaged text is this one with a single change. That it reads well unchanged is checked
    // at the end, so a refusal comes from the change.
    const QByteArray good = crlf(
        "BEGIN:VCALENDAR\nVERSION:2.0\nBEGIN:VTODO\nUID:a\nSUMMARY:x\n"
        "DUE:20261215T080000\nEND:VTODO\nEND:VCALENDAR\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"cut short", good.left(good.size() - 30)},
        {"cut in the last line", good.left(good.size() - 5)},
        {"not a calendar", "Lista zakupów: mleko, chleb\n"},
        {"a bad time", QByteArray(good).replace("DUE:20261215T080000", "DUE:jutro rano")},
        {"an unclosed task", QByteArray(good).replace("END:VTODO\r\n", "")},
        {"Windows-1250 text", QByteArray(good).replace("SUMMARY:x", "SUMMARY:" + cp1250::encode("Łódź"))},
        {"a zero byte", QByteArray(good).replace("SUMMARY:x", QByteArray("SUMMARY:x\0y", 11))},
    };
    // The reader must refuse the whole text instead of returning the part it understood; saving
    // such a part would lose the rest.
    for (const auto& c : cases)
        EXPECT_THROW(ics::read(c.bytes), ics::Damaged) << c.what;
    // libical's English reason stays out: the message names the line in Polish words.
    const struct {
        QByteArray line;
        QString reason;
    } reasons[] = {
        {"DUE:jutro rano", QStringLiteral("jeden z wierszy ma nieczytelną wartość (wiersz DUE)")},
        {"RRULE:FREQ=CO-TYDZIEN", QStringLiteral("jeden z wierszy ma nieczytelną wartość (wiersz RRULE)")},
        {"DUE;VALUE=JUTRO:20261215", QStringLiteral("jeden z wierszy ma błędny parametr (wiersz DUE)")},
        {"CO TO JEST", QStringLiteral("jedna z jego części ma błędną budowę")},
    };
    // The message names the property when a value or a parameter is bad. "CO TO JEST" has no colon
    // and so no property to name, and gets the general reason.
    for (const auto& r : reasons) {
        SCOPED_TRACE(r.line.toStdString());
        try {
            ics::read(QByteArray(good).replace("DUE:20261215T080000", r.line));
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "read";
        } catch (const ics::Damaged& damaged) {
            EXPECT_EQ(damaged.text(), r.reason);
        }
    }
    EXPECT_EQ(ics::read(good).entries.size(), 1);
    // Text of nothing but blank lines is an empty schedule, not a damaged one.
    EXPECT_TRUE(ics::read("\r\n  \n").entries.isEmpty());
}

TEST(CalendarFile, OnlyRegularFilesOfSensibleSizeAreRead) {
    ProgramFolder folder({QStringLiteral("Terminarz")});
    // A missing file and a folder count as input errors, while an oversized file counts as
    // damaged. Callers can tell the two apart by the exception type.
    EXPECT_THROW(calendarfile::read(folder.file("brak.ics")), IoError);
    EXPECT_THROW(calendarfile::read(folder.file("Terminarz")), IoError);
    QFile big(folder.file("duzy.ics"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // Extending the file gives it the size without the test having to write 17 MiB.
    ASSERT_TRUE(big.resize(17 * 1024 * 1024));
    big.close();
    EXPECT_THROW(calendarfile::read(folder.file("duzy.ics")), DamagedCalendarFile);
}

TEST(ScheduleFile, LivesInTheScheduleFolderWhateverItsCase) {
    ProgramFolder folder({QStringLiteral("TERMINARZ")});
    const ScheduleFile file(folder.path(), QStringLiteral("Moje zadania"));
    // A schedule that has no file yet reads as empty instead of failing, so the first change can
    // start from it.
    EXPECT_TRUE(file.read().entries.isEmpty());
    file.change(stamp, [](Schedule& s) { s.entries << entry("a", QDate(2026, 12, 15), QTime(8, 0), "x"); });
    // The existing folder has to be used as it is spelled. Creating "Terminarz" next to it would
    // split the schedules between two folders on a case-sensitive disk.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("TERMINARZ")});
    EXPECT_TRUE(QFile::exists(folder.file("TERMINARZ/Moje zadania.ics")));
    EXPECT_EQ(file.read().entries.size(), 1);
}

TEST(ScheduleFile, ADamagedFileIsNeverWrittenAndGoesAsideUnderAFreeName) {
    ProgramFolder folder({QStringLiteral("Terminarz")});
    const ScheduleFile file(folder.path(), QStringLiteral("Moje zadania"));
    const QByteArray damaged = "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Ważne";
    folder.write("Terminarz/Moje zadania.ics", damaged);
    // Even a change that does nothing reads the file first, so the damage is found before a write
    // could replace the user's text.
    EXPECT_THROW(file.change(stamp, [](Schedule&) {}), DamagedCalendarFile);
    EXPECT_EQ(folder.read("Terminarz/Moje zadania.ics"), damaged);

    // The file is moved, not copied, and the returned path is relative to the program folder.
    EXPECT_EQ(file.keepAside(stamp), QStringLiteral("Terminarz/Moje zadania.uszkodzony-20261215-093015.ics"));
    folder.write("Terminarz/Moje zadania.ics", "drugi uszkodzony");
    // The same stamp gives the same name again, so the second file gets the ending -2 and the
    // first stays as it was.
    EXPECT_EQ(file.keepAside(stamp), QStringLiteral("Terminarz/Moje zadania.uszkodzony-20261215-093015-2.ics"));
    EXPECT_EQ(folder.read("Terminarz/Moje zadania.uszkodzony-20261215-093015.ics"), damaged);
    EXPECT_EQ(folder.read("Terminarz/Moje zadania.uszkodzony-20261215-093015-2.ics"), "drugi uszkodzony");
    EXPECT_FALSE(QFile::exists(folder.file("Terminarz/Moje zadania.ics")));

    // A name taken in another case counts as taken, as on a FAT stick.
    folder.write("Terminarz/moje zadania.USZKODZONY-20261215-093015-3.ics", "obcy");
    folder.write("Terminarz/Moje zadania.ics", "trzeci uszkodzony");
    // The number -3 is skipped because the other file holds it, although that one differs in upper
    // and lower case.
    EXPECT_EQ(file.keepAside(stamp), QStringLiteral("Terminarz/Moje zadania.uszkodzony-20261215-093015-4.ics"));
    EXPECT_EQ(folder.read("Terminarz/moje zadania.USZKODZONY-20261215-093015-3.ics"), "obcy");
}

// Two schedulers adding at once: each change reads, changes and writes under the lock,
// so none is lost.
TEST(ScheduleFile, TwoProgramsChangingAtOnceLoseNothing) {
    ProgramFolder folder({QStringLiteral("Terminarz")});
    constexpr int each = 60;
    std::vector<pid_t> children;
    for (int program = 0; program < 2; ++program) {
        // Real processes are needed, because the lock has to work between programs.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const ScheduleFile file(folder.path(), QStringLiteral("Moje zadania"));
            int failures = 0;
            for (int i = 0; i < each; ++i) {
                try {
                    file.change(stamp, [&](Schedule& s) {
                        // The UIDs run from p0-0 to p1-59 and do not repeat, so a missing entry
                        // can only be a lost change.
                        s.entries << entry(QStringLiteral("p%1-%2").arg(program).arg(i), QDate(2026, 12, 15),
                                           QTime(8, 0), QStringLiteral("Wpis %1 programu %2").arg(i).arg(program));
                    });
                } catch (...) {
                    // An exception must not leave the child's branch, or the child would carry on
                    // inside the test runner as a second copy of it. It is counted and reported
                    // through the exit code.
                    ++failures;
                }
            }
            // Ends the child without running destructors or exit handlers, so it does not destroy
            // its copy of the folder object while the parent still uses the folder.
            _exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    // Both children must have ended before the file is counted. A failed expectation inside a
    // child would not reach this process, so the exit code carries the result.
    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    // Two programs with 60 entries each make 120.
    EXPECT_EQ(ScheduleFile(folder.path(), QStringLiteral("Moje zadania")).read().entries.size(), 2 * each);
    EXPECT_FALSE(QFile::exists(folder.file("Terminarz/Moje zadania.ics.lock")));
}

// A scheduler killed half way through saving (here by the file size limit) leaves
// its temporary file; the next change removes it, and no other file's.
TEST(ScheduleFile, ATemporaryFileAKilledSchedulerLeftGoesAtTheNextChange) {
    ProgramFolder folder({QStringLiteral("Terminarz")});
    const ScheduleFile file(folder.path(), QStringLiteral("Moje zadania"));
    // Makes a change that appends count entries with UIDs from w<from> on. The inner lambda copies
    // both numbers, as it is called after this one has returned.
    const auto add = [](int from, int count) {
        return [=](Schedule& s) {
            for (int i = from; i < from + count; ++i)
                s.entries << entry(QStringLiteral("w%1").arg(i), QDate(2026, 12, 15), QTime(8, 0),
                                   QStringLiteral("Wpis numer %1 w długim terminarzu").arg(i));
        };
    };
    // With 200 entries the text is well over 8192 bytes, so saving it again under the limit below
    // cannot finish.
    file.change(stamp, add(0, 200));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit small{8192, 8192};
        const rlimit noCore{0, 0};
        // Writing past this size raises SIGXFSZ, which ends the process by default in the middle
        // of the write. The limit is set after the fork and so binds only the child.
        setrlimit(RLIMIT_FSIZE, &small);
        // The signal would normally dump core; a limit of zero keeps that file from being made.
        setrlimit(RLIMIT_CORE, &noCore);
        file.change(stamp, add(200, 1));
        // Reached only if the save was not stopped. The check for the signal then fails, so the
        // test cannot pass without a real leftover.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "the scheduler was not stopped while saving";
    // The star stands for the part that differs between temporary files. The name starts with a
    // dot, so the listings also need QDir::Hidden.
    const QStringList saving{QStringLiteral(".Moje zadania.ics.*.tmp")};
    const QDir schedules(folder.file("Terminarz"));
    ASSERT_EQ(schedules.entryList(saving, QDir::Files | QDir::Hidden).size(), 1);
    folder.write("Terminarz/.Inne.ics.0a1b2c3d.tmp", "another schedule's");

    // The child died inside its own change, so this one has to get through despite what it left
    // behind.
    file.change(stamp, add(200, 1));
    EXPECT_EQ(schedules.entryList(saving, QDir::Files | QDir::Hidden), QStringList());
    EXPECT_TRUE(QFile::exists(folder.file("Terminarz/.Inne.ics.0a1b2c3d.tmp")));
    // The 200 first entries and w200 once: the killed child's addition never reached the schedule.
    EXPECT_EQ(file.read().entries.size(), 201);
}

// Done can be said by STATUS or by COMPLETED alone, and unticking has to clear both. A percentage
// of 100 goes too, as it would still say done, while 50 is the user's own note and stays. A task
// that had no STATUS does not get one.
TEST(IcsCodec, UntickingDoneClearsWhatSaidDoneAndKeepsTheRest) {
    const struct {
        const char* what;
        const char* lines;
        QList<QByteArray> gone;
        QList<QByteArray> kept;
    } cases[] = {
        {"done with percent",
         "STATUS:COMPLETED\nCOMPLETED:20261201T100000Z\nPERCENT-COMPLETE:100\n",
         {"COMPLETED:", "PERCENT-COMPLETE:", "STATUS:COMPLETED"},
         {"STATUS:NEEDS-ACTION"}},
        {"done by COMPLETED alone", "COMPLETED:20261201T100000Z\n", {"COMPLETED:", "STATUS:"}, {}},
        {"done, half the work noted",
         "STATUS:COMPLETED\nPERCENT-COMPLETE:50\n",
         {"STATUS:COMPLETED"},
         {"PERCENT-COMPLETE:50", "STATUS:NEEDS-ACTION"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Schedule schedule = ics::read(crlf((QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\nBEGIN:VTODO\nUID:z\n"
                                                       "DTSTAMP:20261201T080000Z\nSUMMARY:Zrobione\n"
                                                       "DUE:20261201T080000\n") +
                                            c.lines + "END:VTODO\nEND:VCALENDAR\n")
                                               .constData()));
        ASSERT_TRUE(schedule.entries[0].done);
        schedule.entries[0].done = false;
        const QByteArray written = calendarfile::checkedText(schedule, stamp, QStringLiteral("Moje zadania"));
        // The line end in front ties the match to the start of a line, so the same words inside
        // another value do not count.
        for (const QByteArray& line : c.gone)
            EXPECT_FALSE(written.contains("\r\n" + line)) << line.toStdString() << "\n" << written.toStdString();
        for (const QByteArray& line : c.kept)
            EXPECT_TRUE(written.contains("\r\n" + line)) << line.toStdString() << "\n" << written.toStdString();
        EXPECT_FALSE(ics::read(written).entries[0].done);
    }
}

// The start is at 10:00 and only the time of DUE changes, on the same day. At 11:00 or exactly
// 10:00 the start stays; at 8:00 it would lie after the end and is dropped. An all-day DUE drops
// it too, since a date and an hour do not go together.
TEST(IcsCodec, ATaskDueBeforeItsStartLosesTheStartAndNeverComesOutBackwards) {
    const QByteArray started = crlf(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\nBEGIN:VTODO\nUID:s\nDTSTAMP:20261201T080000Z\nSUMMARY:Praca\n"
        "DTSTART:20261210T100000\nDUE:20261210T120000\nEND:VTODO\nEND:VCALENDAR\n");
    const struct {
        const char* what;
        std::optional<QTime> due;
        bool startKept;
    } cases[] = {
        {"due still after the start", QTime(11, 0), true},
        {"due at the start", QTime(10, 0), true},
        {"due before the start", QTime(8, 0), false},
        {"a whole day cannot start at an hour", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Schedule schedule = ics::read(started);
        schedule.entries[0].time = c.due;
        const QByteArray written = calendarfile::checkedText(schedule, stamp, QStringLiteral("Moje zadania"));
        EXPECT_EQ(written.contains("DTSTART:20261210T100000"), c.startKept) << written.toStdString();
        ParsedCalendar parsed(written);
        icalcomponent* task = parsed.components(ICAL_VTODO_COMPONENT).front();
        // When the start was dropped there is nothing to compare; otherwise it must not be later
        // than DUE.
        if (icalcomponent_get_first_property(task, ICAL_DTSTART_PROPERTY))
            EXPECT_LE(icaltime_compare(icalcomponent_get_dtstart(task), icalcomponent_get_due(task)), 0);
        EXPECT_EQ(ics::read(written).entries[0].time, c.due);
    }
}

TEST(IcsCodec, TwoCalendarsInOneFileKeepTheirOwnEntriesThroughAWrite) {
    const QByteArray two = crlf(
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:pierwszy\n"
        "BEGIN:VTODO\nUID:a\nDTSTAMP:20261201T080000Z\nSUMMARY:Pierwszy A\nDUE:20261210T080000\nEND:VTODO\n"
        "END:VCALENDAR\n"
        "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:drugi\n"
        "BEGIN:VTODO\nUID:b\nDTSTAMP:20261201T080000Z\nSUMMARY:Drugi B\nDUE:20261211T080000\nEND:VTODO\n"
        "BEGIN:VEVENT\nUID:c\nDTSTAMP:20261201T080000Z\nSUMMARY:Drugi C\nDTSTART:20261212T080000\nEND:VEVENT\n"
        "END:VCALENDAR\n");
    Schedule schedule = ics::read(two);
    ASSERT_EQ(schedule.entries.size(), 3);
    // The result of find is used at once and not kept, because appending an entry below may move
    // the others in memory.
    schedule.find("b")->text = QStringLiteral("Drugi B zmieniony");
    schedule.find("a")->done = true;
    // This entry comes from no calendar in the text; the expected result shows that it goes to the
    // end of the first one.
    schedule.entries << entry("n", QDate(2026, 12, 13), QTime(8, 0), QStringLiteral("Nowy"));
    const QByteArray written = calendarfile::checkedText(schedule, stamp, QStringLiteral("Moje zadania"));

    ParsedCalendar parsed(written);
    // libical puts several calendars from one text under a common root of this kind, so the
    // calendars are one level further down here.
    ASSERT_EQ(icalcomponent_isa(parsed.root.get()), ICAL_XROOT_COMPONENT);
    std::vector<QStringList> calendars;
    // libical keeps the position of such a walk in the component being walked. The inner loop
    // walks the calendar and not the root, so it does not disturb the outer one.
    for (icalcomponent* calendar = icalcomponent_get_first_component(parsed.root.get(), ICAL_VCALENDAR_COMPONENT);
         calendar; calendar = icalcomponent_get_next_component(parsed.root.get(), ICAL_VCALENDAR_COMPONENT)) {
        QStringList summaries;
        for (icalcomponent* c = icalcomponent_get_first_component(calendar, ICAL_ANY_COMPONENT); c;
             c = icalcomponent_get_next_component(calendar, ICAL_ANY_COMPONENT))
            summaries << ParsedCalendar::summary(c);
        calendars.push_back(summaries);
    }
    EXPECT_EQ(calendars, (std::vector<QStringList>{{"Pierwszy A", "Nowy"}, {"Drugi B zmieniony", "Drugi C"}}));
}

TEST(Agenda, EntriesAtOneTimeFollowThePolishAlphabetInAnyLocale) {
    const QDate day(2026, 12, 15);
    Schedule schedule;
    // All share one day and hour, so only the text decides. By character code Ć, Ł, Ó, Ź and Ż
    // would come after Z; here each follows its base letter, Ź comes before Ż, and case does not
    // matter, as "Ćma" before "ćwiczenia" shows.
    const QStringList texts{"Żaba", "Zebra",  "Łódź",      "Mama",   "Lato", "Ćma",
                            "Cel",  "Źdźbło", "ćwiczenia", "Ósemka", "Osa"};
    for (const QString& text : texts)
        schedule.entries << entry(text, day, QTime(8, 0), text);
    QStringList order;
    for (const ScheduleEntry& e : schedule.day(day))
        order << e.text;
    EXPECT_EQ(order, (QStringList{"Cel", "Ćma", "ćwiczenia", "Lato", "Łódź", "Mama", "Osa", "Ósemka", "Zebra", "Źdźbło",
                                  "Żaba"}));
}

// Lines may be folded inside a character, by a space or a tab; joined again, the text is UTF-8.
TEST(IcsCodec, AFoldInsideACharacterIsJoinedBeforeTheTextIsDecoded) {
    const QByteArray summary = QStringLiteral("Zażółć gęślą jaźń").toUtf8();
    // "Za" takes bytes 0 and 1 and "ż" bytes 2 and 3, so the text is cut at 3.
    const qsizetype inside = summary.indexOf("\xC5\xBC") + 1;  // between the bytes of "ż"
    const struct {
        const char* what;
        QByteArray lineEnd;
        char indent;
    } folds[] = {
        {"CR LF, space", "\r\n", ' '}, {"CR LF, tab", "\r\n", '\t'}, {"LF, space", "\n", ' '}, {"LF, tab", "\n", '\t'}};
    for (const auto& fold : folds) {
        SCOPED_TRACE(fold.what);
        // Built with \n throughout, the fold included, so that the replacement below gives the
        // whole text one kind of line end.
        QByteArray text =
            "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\nBEGIN:VTODO\nUID:z\nDTSTAMP:20261201T080000Z\n"
            "SUMMARY:" +
            summary.left(inside) + "\n" + fold.indent + summary.mid(inside) +
            "\nDUE:20261215T080000\nEND:VTODO\nEND:VCALENDAR\n";
        text.replace("\n", fold.lineEnd);
        Schedule schedule = ics::read(text);
        ASSERT_EQ(schedule.entries.size(), 1);
        EXPECT_EQ(schedule.entries[0].text, QStringLiteral("Zażółć gęślą jaźń"));
        // Nothing was changed, so the same bytes must come back, with their LF ends, the fold
        // inside the letter and the old DTSTAMP. Folding or stamping untouched tasks anew would
        // fail here.
        EXPECT_EQ(ics::write(schedule, stamp, QStringLiteral("Moje zadania")), text);
    }
}
