/*
 * Drives the scheduler window as a user would, through its fields, buttons, calendar and list, and
 * compares what it shows with what is in the .ics file. ProgramFolder gives a test its own
 * directory, while ScriptedPlatform supplies the clock, answers the questions and records the
 * messages. Most tests put a file in place, call start(), act on the widgets and then read rows(),
 * onDisk() or the raw bytes. Answers and file names must be queued before the click that asks for
 * them. Calling start() again stands for a restart, since the folder stays while the window is
 * new.
 */
#include "terminy/model/calendarfile.h"
#include "terminy/model/icscodec.h"
#include "terminy/model/schedulefile.h"
#include "terminy/ui/tterminy_f.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"
#include "tests/terminy/hostilecalendars.h"
#include "tests/terminy/model/scheduletesting.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <iostream>

namespace {

// Has to be the date of the scripted clock, which stands at 09:30:15: the name of the damaged file
// set aside below shows both. What is overdue or due today follows from it.
const QDate today(2026, 12, 15);
const QString scheduleFile = QStringLiteral("Terminarz/Moje zadania.ics");

// The window is declared last and so is destroyed first, while the folder and the platform it was
// given still exist.
class SchedulerTest : public ::testing::Test {
protected:
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    ScriptedPlatform platform;
    std::unique_ptr<Tterminy_f> window;

    // The old window goes before the new one is made. Assignment alone would build the second
    // while the first was still open on the same file.
    void start(const QString& name = QStringLiteral("Moje zadania")) {
        window.reset();
        window = std::make_unique<Tterminy_f>(platform, folder.path(), name);
        window->show();
    }

    // Each row as "date time text" with "[x]" for a done entry.
    QStringList rows() const {
        // Reads the texts of the list itself and not the schedule, so the format of dates and
        // times is checked too. An all-day entry shows "cały dzień" in the time column.
        QStringList out;
        for (int row = 0; row < window->listawpisow->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = window->listawpisow->topLevelItem(row);
            out << QStringLiteral("%1 %2 %3%4")
                       .arg(item->text(Tterminy_f::ColumnDate), item->text(Tterminy_f::ColumnTime),
                            item->text(Tterminy_f::ColumnText),
                            item->checkState(Tterminy_f::ColumnDone) == Qt::Checked ? " [x]" : "");
        }
        return out;
    }

    // Fills in the form and presses the button, so the window's own checks run. No time means an
    // all-day entry; the time field is then left as it was.
    void add(QDate date, std::optional<QTime> time, const QString& text) {
        window->data->setDate(date);
        window->calydzien->setChecked(!time);
        if (time)
            window->godzina->setTime(*time);
        window->tresc->setText(text);
        window->dodaj->click();
    }

    // QCalendarWidget sends clicked for a mouse click but not for setSelectedDate, so the signal
    // is sent here by hand.
    void chooseDay(QDate day) {
        window->kalendarz->setSelectedDate(day);
        emit window->kalendarz->clicked(day);
    }

    // Events are processed so that work the change has put off is done before the caller reads the
    // list or the file.
    void tick(int row, Qt::CheckState state) {
        window->listawpisow->topLevelItem(row)->setCheckState(Tterminy_f::ColumnDone, state);
        QCoreApplication::processEvents();
    }

    void selectRow(int row) { window->listawpisow->setCurrentItem(window->listawpisow->topLevelItem(row)); }

    // Opens the file anew and does not ask the window, so a change that was shown but not saved is
    // noticed.
    Schedule onDisk() const { return ScheduleFile(folder.path(), QStringLiteral("Moje zadania")).read(); }

    // Writes entries as the program would. It has to come before start(), which is when the window
    // reads the file.
    void putOnDisk(const QList<ScheduleEntry>& entries) const {
        Schedule schedule;
        schedule.entries = entries;
        folder.write(scheduleFile, ics::write(schedule, platform.clock, QStringLiteral("Moje zadania")));
    }
};

}  // namespace

TEST_F(SchedulerTest, EntriesAddedChangedAndMarkedDoneSurviveARestart) {
    start();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Moje zadania - Terminarz"));
    EXPECT_EQ(window->tytulListy->text(), QStringLiteral("Na dziś i zaległe"));
    EXPECT_TRUE(rows().isEmpty());
    // Opening a schedule that does not exist yet must not create its file; the first entry does.
    EXPECT_FALSE(QFile::exists(folder.file(scheduleFile)));

    add(today, QTime(10, 0), QStringLiteral("Lekcja otwarta"));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("15.12.2026 10:00 Lekcja otwarta")});
    // The new entry is the one chosen, ready for a correction.
    EXPECT_EQ(window->listawpisow->currentItem()->text(Tterminy_f::ColumnText), QStringLiteral("Lekcja otwarta"));
    add(QDate(2026, 12, 20), std::nullopt, QStringLiteral("Wycieczka do Łodzi"));
    // Adding an entry for another day takes the list, its title and the calendar to that day, so
    // the new entry is in view.
    EXPECT_EQ(window->tytulListy->text(), QStringLiteral("niedziela, 20 grudnia 2026"));
    EXPECT_EQ(window->kalendarz->selectedDate(), QDate(2026, 12, 20));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("20.12.2026 cały dzień Wycieczka do Łodzi")});

    selectRow(0);
    // Choosing a row copies the entry into the form. Saving later writes the form back, so a field
    // that was not filled would spoil the entry.
    EXPECT_EQ(window->tresc->text(), QStringLiteral("Wycieczka do Łodzi"));
    EXPECT_TRUE(window->calydzien->isChecked());
    window->wykonane->click();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("20.12.2026 cały dzień Wycieczka do Łodzi [x]")});

    chooseDay(today);
    selectRow(0);
    window->godzina->setTime(QTime(11, 15));
    window->tresc->setText(QStringLiteral("Lekcja otwarta, sala 12"));
    window->zapisz->click();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("15.12.2026 11:15 Lekcja otwarta, sala 12")});
    // Adding, correcting and marking done go through without a single message to the user.
    EXPECT_TRUE(platform.messages.empty());

    start();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("15.12.2026 11:15 Lekcja otwarta, sala 12")});
    chooseDay(QDate(2026, 12, 20));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("20.12.2026 cały dzień Wycieczka do Łodzi [x]")});

    // Read with libical itself, so the file is checked apart from the program's own reader. The
    // tasks come in the order they were added.
    ParsedCalendar parsed(folder.read(scheduleFile));
    ASSERT_TRUE(parsed.root);
    EXPECT_EQ(icalcomponent_count_errors(parsed.root.get()), 0);
    const auto tasks = parsed.components(ICAL_VTODO_COMPONENT);
    ASSERT_EQ(tasks.size(), 2u);
    EXPECT_EQ(ParsedCalendar::summary(tasks[0]), QStringLiteral("Lekcja otwarta, sala 12"));
    // A timed entry is due at a local time, without zone or Z, while an all-day one has a bare
    // date.
    EXPECT_EQ(ParsedCalendar::value(tasks[0], ICAL_DUE_PROPERTY), QStringLiteral("20261215T111500"));
    EXPECT_EQ(icalcomponent_get_status(tasks[1]), ICAL_STATUS_COMPLETED);
    EXPECT_EQ(ParsedCalendar::value(tasks[1], ICAL_DUE_PROPERTY), QStringLiteral("20261220"));
}

TEST_F(SchedulerTest, AtStartTodaysAndOverdueEntriesComeFirst) {
    // Written out of order on purpose of the checks below: tomorrow's entry and the one done two
    // days ago stay off the first list, the one missed three days ago leads it, and today's done
    // entry keeps its place with a tick.
    putOnDisk({entry("a", today.addDays(1), QTime(8, 0), QStringLiteral("Jutro")),
               entry("b", today, QTime(14, 0), QStringLiteral("Rada pedagogiczna")),
               entry("c", today.addDays(-3), QTime(9, 0), QStringLiteral("Oddać dzienniki")),
               entry("d", today.addDays(-2), std::nullopt, QStringLiteral("Zrobione"), true),
               entry("e", today, QTime(8, 0), QStringLiteral("Dyżur"), true)});
    start();
    EXPECT_EQ(window->kalendarz->selectedDate(), today);
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("12.12.2026 09:00 Oddać dzienniki"),
                                   QStringLiteral("15.12.2026 08:00 Dyżur [x]"),
                                   QStringLiteral("15.12.2026 14:00 Rada pedagogiczna")}));
    // Overdue in maroon; at 09:30 the 14:00 meeting is not.
    EXPECT_EQ(window->listawpisow->topLevelItem(0)->foreground(Tterminy_f::ColumnText).color(), QColor(128, 0, 0));
    // No brush means the row keeps the ordinary colour of the list.
    EXPECT_EQ(window->listawpisow->topLevelItem(2)->foreground(Tterminy_f::ColumnText).style(), Qt::NoBrush);
    // A bold date marks a day with entries, here tomorrow against the empty day after it.
    EXPECT_TRUE(window->kalendarz->dateTextFormat(today.addDays(1)).font().bold());
    EXPECT_FALSE(window->kalendarz->dateTextFormat(today.addDays(2)).font().bold());

    chooseDay(today.addDays(1));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("16.12.2026 08:00 Jutro")});
    // Unlike choosing a single day, this button brings back the overdue entry together with
    // today's two.
    window->dzisiaj->click();
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(window->tytulListy->text(), QStringLiteral("Na dziś i zaległe"));

    // An entry for another month turns the page there, with its day marked.
    add(QDate(2027, 3, 10), QTime(9, 0), QStringLiteral("Rekolekcje"));
    EXPECT_EQ(window->kalendarz->monthShown(), 3);
    EXPECT_TRUE(window->kalendarz->dateTextFormat(QDate(2027, 3, 10)).font().bold());
}

TEST_F(SchedulerTest, DeletingAsksAndTickingTheBoxMarksDone) {
    putOnDisk({entry("a", today, QTime(8, 0), QStringLiteral("Pierwszy")),
               entry("b", today, QTime(9, 0), QStringLiteral("Drugi"))});
    start();
    // Nothing is chosen after the start, so these three commands can only tell the user to pick a
    // row. Three equal messages are expected, one from each.
    window->usun->click();
    window->wykonane->click();
    window->zapisz->click();
    EXPECT_EQ(platform.texts("inform"), QStringList(3, QStringLiteral("Najpierw wskaż wpis na liście.")));

    selectRow(0);
    platform.answers.push_back(false);
    window->usun->click();
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Usunąć wpis „Pierwszy” ?"));
    // A refusal must leave the file as it was, so the count is taken from the disk and not from
    // the list.
    EXPECT_EQ(onDisk().entries.size(), 2);
    platform.answers.push_back(true);
    window->usun->click();
    EXPECT_EQ(rows(), QStringList{QStringLiteral("15.12.2026 09:00 Drugi")});
    EXPECT_EQ(onDisk().entries.size(), 1);

    tick(0, Qt::Checked);
    EXPECT_TRUE(onDisk().entries.front().done);
    // The time of completion comes from the platform's clock, which makes an exact comparison
    // possible.
    EXPECT_EQ(onDisk().entries.front().completed, platform.clock);
    tick(0, Qt::Unchecked);
    EXPECT_EQ(rows(), QStringList{QStringLiteral("15.12.2026 09:00 Drugi")});
    EXPECT_FALSE(onDisk().entries.front().done);

    // Spaces alone count as no text: the user is told, and the file still has its one entry.
    window->tresc->setText(QStringLiteral("   "));
    window->dodaj->click();
    EXPECT_EQ(platform.texts("inform").last(), QStringLiteral("Wpisz treść wpisu."));
    EXPECT_EQ(onDisk().entries.size(), 1);
    EXPECT_TRUE(platform.errors().isEmpty());
}

TEST_F(SchedulerTest, ADamagedFileIsOverwrittenOnlyAfterTheUserAgreedToKeepItAside) {
    // Breaks off in the middle of a date and has no END lines, so it cannot be taken for a
    // complete calendar.
    const QByteArray damaged = "BEGIN:VCALENDAR\r\nBEGIN:VTODO\r\nSUMMARY:Egzamin\r\nDUE:2026";
    for (const bool agree : {false, true}) {
        SCOPED_TRACE(agree);
        // Both rounds share one fixture. The folder is emptied and the messages are cleared, so
        // files and errors of the refusal do not count in the second round.
        QDir(folder.file("Terminarz")).removeRecursively();
        QDir(folder.path()).mkdir("Terminarz");
        folder.write(scheduleFile, damaged);
        platform.messages.clear();
        platform.answers.push_back(agree);
        start();
        ASSERT_EQ(platform.errors().size(), 1);
        const QString reason = QStringLiteral("Plik kalendarza „%1” jest uszkodzony: plik jest niekompletny");
        EXPECT_TRUE(platform.errors().front().startsWith(reason.arg(folder.file(scheduleFile))));
        EXPECT_TRUE(rows().isEmpty());

        add(today, QTime(8, 0), QStringLiteral("Nowy wpis"));
        // The name carries the clock's date and time, 15 December 2026 and 09:30:15, which keeps
        // it apart from the schedule's own name.
        const QString aside = QStringLiteral("Terminarz/Moje zadania.uszkodzony-20261215-093015.ics");
        if (agree) {
            EXPECT_EQ(platform.texts("inform"),
                      QStringList{QStringLiteral("Uszkodzony plik zachowano jako „%1”.").arg(aside)});
            EXPECT_EQ(folder.read(aside), damaged);
            EXPECT_EQ(rows(), QStringList{QStringLiteral("15.12.2026 08:00 Nowy wpis")});
            // The new file begins with the added entry alone; the old content lives on in the copy
            // set aside.
            EXPECT_EQ(onDisk().entries.size(), 1);
        } else {
            // After a refusal there is a second error, because the entry could not be saved. The
            // damaged bytes stay, and no other file appears beside them.
            EXPECT_EQ(platform.errors().size(), 2);
            EXPECT_EQ(folder.read(scheduleFile), damaged);
            EXPECT_EQ(QDir(folder.file("Terminarz")).entryList(QDir::Files), QStringList{"Moje zadania.ics"});
        }
    }
}

// Covers a cancelled dialog, a broken file and a good one in turn. Of the good file's three
// entries one has a UID the schedule already holds, so two are added and one is counted as
// skipped.
TEST_F(SchedulerTest, ImportAddsWhatIsNewAndExportWritesTheWholeSchedule) {
    putOnDisk({entry("known", today, QTime(8, 0), QStringLiteral("Już jest"))});
    folder.write("z_innego.ics", QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
                                            "BEGIN:VEVENT\nUID:e1\nDTSTAMP:20261201T080000Z\n"
                                            "DTSTART;VALUE=DATE:20261218\nSUMMARY:Jasełka\nEND:VEVENT\n"
                                            "BEGIN:VTODO\nUID:known\nDTSTAMP:20261201T080000Z\n"
                                            "DUE:20261215T080000\nSUMMARY:Już jest\nEND:VTODO\n"
                                            "BEGIN:VTODO\nUID:t2\nDTSTAMP:20261201T080000Z\n"
                                            "DUE:20261214T120000\nSUMMARY:Zaległe z importu\nEND:VTODO\n"
                                            "END:VCALENDAR\n")
                                     .replace("\n", "\r\n"));
    folder.write("zepsuty.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
    start();

    // One name for each click, in order; nullopt stands for a dialog the user cancelled.
    platform.openNames = {std::nullopt, folder.file("zepsuty.ics"), folder.file("z_innego.ics")};
    window->importuj->click();
    window->importuj->click();
    // One error after two clicks: cancelling is silent, and the broken file is reported but adds
    // nothing.
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_EQ(onDisk().entries.size(), 1);
    window->importuj->click();
    EXPECT_EQ(platform.texts("inform").last(),
              QStringLiteral("Dołączono wpisów: 2.\nPominięto wpisy, które już są w terminarzu: 1."));
    EXPECT_EQ(platform.fileDialogs.front().pattern, QStringLiteral("*.ics"));
    // The list still shows today and what is overdue. The imported task of 14 December is
    // therefore in it, while the event of the 18th is seen just as a mark in the calendar.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("14.12.2026 12:00 Zaległe z importu"),
                                   QStringLiteral("15.12.2026 08:00 Już jest")}));
    EXPECT_TRUE(window->kalendarz->dateTextFormat(QDate(2026, 12, 18)).font().bold()) << "imported days are marked";
    chooseDay(QDate(2026, 12, 18));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("18.12.2026 cały dzień Jasełka")});

    platform.saveNames = {std::nullopt, folder.file("eksport.ics")};
    window->eksportuj->click();
    // A cancelled export must not leave a file behind.
    EXPECT_FALSE(QFile::exists(folder.file("eksport.ics")));
    window->eksportuj->click();
    EXPECT_EQ(platform.texts("inform").last(),
              QStringLiteral("Terminarz zapisano w pliku „%1”.").arg(folder.file("eksport.ics")));
    ParsedCalendar exported(folder.read("eksport.ics"));
    ASSERT_TRUE(exported.root);
    QStringList summaries;
    for (icalcomponent* task : exported.components(ICAL_VTODO_COMPONENT))
        summaries << ParsedCalendar::summary(task);
    EXPECT_EQ(summaries, (QStringList{QStringLiteral("Już jest"), QStringLiteral("Zaległe z importu")}));
    // The imported event is exported as an event; turning it into a task would lose what kind of
    // entry it was.
    const auto events = exported.components(ICAL_VEVENT_COMPONENT);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(ParsedCalendar::summary(events[0]), QStringLiteral("Jasełka"));
}

// The window must work from the file as it is at the moment of the change, not from what it read
// at the start. Otherwise saving the second entry would erase the one written in between.
TEST_F(SchedulerTest, WhatAnotherProgramAddedMeanwhileIsKept) {
    start();
    add(today, QTime(8, 0), QStringLiteral("Nasz"));
    // A second ScheduleFile on the same folder and name plays the other program; the window is not
    // told of the change.
    ScheduleFile(folder.path(), QStringLiteral("Moje zadania")).change(platform.clock, [](Schedule& schedule) {
        schedule.entries << entry("obcy", today, QTime(9, 0), QStringLiteral("Z innego programu"));
    });
    add(today, QTime(10, 0), QStringLiteral("Drugi nasz"));
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("15.12.2026 08:00 Nasz"),
                                   QStringLiteral("15.12.2026 09:00 Z innego programu"),
                                   QStringLiteral("15.12.2026 10:00 Drugi nasz")}));

    // Removed elsewhere while shown here: the change says so and writes nothing.
    selectRow(1);
    ScheduleFile(folder.path(), QStringLiteral("Moje zadania")).change(platform.clock, [](Schedule& schedule) {
        schedule.remove(QStringLiteral("obcy"));
    });
    window->wykonane->click();
    EXPECT_EQ(platform.errors(),
              QStringList{QStringLiteral("Tego wpisu nie ma już w pliku terminarza: usunął go inny program.")});
    EXPECT_EQ(onDisk().entries.size(), 2);
}

TEST_F(SchedulerTest, ANameThatLooksLikeAPathStaysAFileInTheScheduleFolder) {
    // The folder is removed first, so saving has to create it again.
    QDir(folder.file("Terminarz")).removeRecursively();
    start(QStringLiteral("../Klasa/3b"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("../Klasa/3b - Terminarz"));
    add(today, QTime(8, 0), QStringLiteral("Wpis"));
    EXPECT_TRUE(platform.errors().isEmpty());
    // The slashes have become underscores and the leading dots are gone, so the name cannot lead
    // out of the folder. The title keeps the name as it was given.
    EXPECT_EQ(QDir(folder.file("Terminarz")).entryList(QDir::Files), QStringList{QStringLiteral("_Klasa_3b.ics")});
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Terminarz")});
}

TEST_F(SchedulerTest, EndingAsksFirst) {
    start();
    // The first answer is for the button, the second for closing the window.
    platform.answers = {false, true};
    window->koniec->click();
    EXPECT_FALSE(platform.exitCode.has_value());
    EXPECT_TRUE(window->isVisible());
    // Closing the window asks the same question as the button. With the answer yes the program
    // ends with code 0, while the refusal above left no exit code at all.
    window->close();
    EXPECT_EQ(platform.messages.back().text, QStringLiteral("Koniec pracy ?"));
    EXPECT_EQ(platform.exitCode, 0);
}

TEST_F(SchedulerTest, RepeatingEntriesShowEachWeekAndAnEventHasNoTick) {
    folder.write(scheduleFile, QByteArray("BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n"
                                          "BEGIN:VTODO\nUID:dyzur\nDTSTAMP:20261201T080000Z\nSUMMARY:Dyżur\n"
                                          "DUE:20261201T073000\nRRULE:FREQ=WEEKLY\nEND:VTODO\n"
                                          "BEGIN:VEVENT\nUID:rada\nDTSTAMP:20261201T080000Z\nSUMMARY:Rada\n"
                                          "DTSTART:20261215T140000\nEND:VEVENT\n"
                                          "END:VCALENDAR\n")
                                   .replace("\n", "\r\n"));
    start();
    // Today's occurrence and the event; last week's missed one waits above them.
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("08.12.2026 07:30 Dyżur"), QStringLiteral("15.12.2026 07:30 Dyżur"),
                                   QStringLiteral("15.12.2026 14:00 Rada")}));
    const QTreeWidgetItem* event = window->listawpisow->topLevelItem(2);
    // An event cannot be done, so its row has no box and the column says what it is instead.
    EXPECT_FALSE(event->flags() & Qt::ItemIsUserCheckable);
    EXPECT_EQ(event->text(Tterminy_f::ColumnDone), QStringLiteral("wydarzenie"));
    for (const QDate day : {QDate(2026, 12, 22), QDate(2026, 12, 29)})
        EXPECT_TRUE(window->kalendarz->dateTextFormat(day).font().bold()) << day.toString().toStdString();

    tick(1, Qt::Checked);
    EXPECT_EQ(rows().at(1), QStringLiteral("15.12.2026 07:30 Dyżur [x]"));
    chooseDay(QDate(2026, 12, 22));
    EXPECT_EQ(rows(), QStringList{QStringLiteral("22.12.2026 07:30 Dyżur")}) << "the next week is not done";

    chooseDay(today);
    // Rada has moved from row 2 to row 1, because the occurrence of 8 December no longer heads the
    // list.
    selectRow(1);
    window->wykonane->click();
    EXPECT_EQ(platform.errors(),
              QStringList{QStringLiteral("„Rada” to wydarzenie, nie zadanie: nie oznacza się go jako wykonane.")});
    EXPECT_TRUE(folder.read(scheduleFile).contains("BEGIN:VEVENT\r\nUID:rada")) << "the event stays an event";
}

// A rule that never matches opens like any other, and a frequent one from before the
// month shown marks every day of it. A window that never opens fails by the time-out.
TEST_F(SchedulerTest, RulesThatNeverMatchOrRepeatEveryMinuteDoNotKeepTheWindowFromOpening) {
    QByteArray calendar = "BEGIN:VCALENDAR\nVERSION:2.0\nPRODID:x\n";
    for (int i = 0; i < 20; ++i)
        calendar += "BEGIN:VEVENT\nUID:nigdy-" + QByteArray::number(i) +
                    "\nDTSTAMP:20261101T080000Z\nSUMMARY:Nigdy\nDTSTART:20261101T080000\n"
                    "RRULE:FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30\nEND:VEVENT\n";
    calendar +=
        "BEGIN:VTODO\nUID:co-minute\nDTSTAMP:20261101T080000Z\nSUMMARY:Co pół godziny\n"
        "DUE:20261201T000000\nRRULE:FREQ=MINUTELY;INTERVAL=30\nEND:VTODO\nEND:VCALENDAR\n";
    folder.write(scheduleFile, calendar.replace("\n", "\r\n"));
    start();
    EXPECT_EQ(rows().first(), QStringLiteral("14.12.2026 23:30 Co pół godziny")) << "the last one missed";
    // Today holds 24 times 2, or 48 occurrences, and one missed entry waits above them. The twenty
    // events are absent, since a past event is never overdue.
    EXPECT_EQ(rows().size(), 1 + 48);
    for (QDate day(2026, 12, 1); day.month() == 12; day = day.addDays(1))
        EXPECT_TRUE(window->kalendarz->dateTextFormat(day).font().bold()) << day.toString().toStdString();
    // Every event still shows on the day it starts, though its rule does not match that day.
    chooseDay(QDate(2026, 11, 1));
    EXPECT_EQ(rows().size(), 20);
}

// Calendars made to cost as much as a file under the size cap can: the window opens on
// its month within a bounded CPU time, the ordinary entry among them shows, and opening
// writes nothing.
TEST_F(SchedulerTest, HostileCalendarsOpenOnTheMonthWithinABoundedTime) {
    LocalZone warsaw("Europe/Warsaw");
    for (const hostilecalendars::Case& c : hostilecalendars::all()) {
        SCOPED_TRACE(c.name);
#ifdef LAUREX_SANITIZED
        // Strict string checks make every line libical splits off scan the rest of the
        // file, so megabytes of lines take hours there; the bound is the real build's.
        if (c.bytes.size() > 256 * 1024) {
            std::cout << "SKIPPED LOUDLY: " << c.name << " (" << c.bytes.size() / 1024
                      << " KB) is not opened under the sanitizers\n";
            continue;
        }
#endif
        folder.write(scheduleFile, c.bytes);
        // Taken after the file is written, so it measures the opening and not the preparation.
        const double before = cpuSeconds();
        start();
        const double spent = cpuSeconds() - before;
        // Under 3 s where it was measured; loose for a slower or sanitized build.
        EXPECT_LT(spent, 10.0) << spent;
        // A window that gave up on the calendar would also be quick, so the month, the ordinary
        // entry and the absence of errors are checked as well.
        EXPECT_EQ(window->kalendarz->monthShown(), 12);
        EXPECT_EQ(window->kalendarz->yearShown(), 2026);
        EXPECT_TRUE(rows().contains(QStringLiteral("15.12.2026 10:00 Znacznik")));
        EXPECT_TRUE(platform.errors().isEmpty()) << platform.errors().join(u'\n').toStdString();
        // Opening must not rewrite the file, not even to tidy it.
        EXPECT_EQ(folder.read(scheduleFile), c.bytes);
    }
}

// Entries in a zone whose rules are not expanded show by the zone of its name, and one
// line says so.
TEST_F(SchedulerTest, AZoneStoodInForIsNamedInOneLine) {
    LocalZone warsaw("Europe/Warsaw");
    const QByteArray bytes = hostilecalendars::calendar(
        hostilecalendars::zoned("Europe/Warsaw", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30") + hostilecalendars::marker());
    folder.write(scheduleFile, bytes);
    start();
    EXPECT_TRUE(rows().contains(QStringLiteral("15.12.2026 08:00 W strefie")));
    const QString note = QStringLiteral(
        "Wpisy w strefie „Europe/Warsaw” pokazano według strefy Europe/Warsaw: reguły tej strefy w pliku są błędne.");
    // The whole sentence is in the tool tip and the accessible name, so it can be read in full
    // whatever room the line has in the window.
    EXPECT_TRUE(window->uwagaStref->isVisible());
    EXPECT_EQ(window->uwagaStref->toolTip(), note);
    EXPECT_EQ(window->uwagaStref->accessibleName(), note);
    EXPECT_LE(window->uwagaStref->geometry().right(), window->koniec->x()) << "one line beside the commands";

    // A change to the entry writes its own lines alone; the zone stays as it was.
    chooseDay(today);
    // Row 1 is the entry of 10:00; the zoned one of 08:00 comes before it.
    selectRow(1);
    window->wykonane->click();
    const QByteArray written = folder.read(scheduleFile);
    // The part before the first task, compared byte for byte.
    EXPECT_EQ(written.left(written.indexOf("BEGIN:VTODO")), bytes.left(bytes.indexOf("BEGIN:VTODO")));
    EXPECT_TRUE(rows().contains(QStringLiteral("15.12.2026 10:00 Znacznik [x]")));

    // The same entry without the zone. The line must go away when nothing is stood in for.
    folder.write(scheduleFile, hostilecalendars::calendar(hostilecalendars::marker()));
    start();
    EXPECT_FALSE(window->uwagaStref->isVisible());
}
