/*
 * Reads a calendar file into a schedule and writes one back, turning the codec's complaints into
 * messages that name the file or the entry. Writing is guarded by a rehearsal: the new text is
 * parsed again and its entries are compared with those meant to be saved. Only text that passes
 * reaches the disk.
 */
#include "terminy/model/calendarfile.h"

#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "terminy/model/icscodec.h"

#include <algorithm>

namespace {

// Far beyond any school year's schedule; a bigger file is not ours to read into memory.
constexpr qint64 largestCalendar = 16 * 1024 * 1024;

// What each entry shows, in one order, to compare a schedule with its file read again.
QList<EntryValues> shown(const QList<ScheduleEntry>& entries) {
    QList<EntryValues> out;
    for (const ScheduleEntry& entry : entries)
        out.append(entry.values());
    // Sorted because the file may list entries in another order than the schedule; repeated
    // entries stay, so their number is compared too. Whether there is a time comes before the time
    // itself, which keeps an all-day entry apart from one at 00:00.
    std::sort(out.begin(), out.end(), [](const EntryValues& a, const EntryValues& b) {
        const auto key = [](const EntryValues& e) {
            return std::tuple(e.date, e.time.has_value(), e.time.value_or(QTime(0, 0)), e.text, e.done);
        };
        return key(a) < key(b);
    });
    return out;
}

QString when(const EntryValues& values) {
    return values.date.toString(QStringLiteral("dd.MM.yyyy")) +
           (values.time ? QStringLiteral(", ") + values.time->toString(QStringLiteral("HH:mm"))
                        : QStringLiteral(", cały dzień"));
}

// Which entry would read back otherwise, and how, for the user to act on.
QString difference(const QList<ScheduleEntry>& meant, const QList<ScheduleEntry>& readBack) {
    // Reports the first entry with no equal in what was read back. The same key then tells a
    // changed entry from a lost one.
    for (const ScheduleEntry& entry : meant) {
        const EntryValues wanted = entry.values();
        const auto same = std::find_if(readBack.begin(), readBack.end(),
                                       [&](const ScheduleEntry& e) { return e.values() == wanted; });
        if (same != readBack.end())
            continue;
        const QString which = QStringLiteral("wpis „%1” (%2)").arg(entry.text, when(wanted));
        const auto found =
            std::find_if(readBack.begin(), readBack.end(), [&](const ScheduleEntry& e) { return e.key == entry.key; });
        if (found == readBack.end())
            return which + QStringLiteral(" zniknąłby z terminarza");
        const EntryValues got = found->values();
        if (got.date != wanted.date || got.time != wanted.time)
            return which + QStringLiteral(
                               " po zapisie wypadałby %1; sprawdź strefę czasową tego wpisu w programie, "
                               "z którego pochodzi")
                               .arg(when(got));
        if (got.text != wanted.text)
            return which + QStringLiteral(" po zapisie miałby treść „%1”").arg(got.text);
        // Date, time and text agree by now, so the done mark is what is left to report.
        return which + (wanted.done ? QStringLiteral(" po zapisie nie byłby wykonany")
                                    : QStringLiteral(" po zapisie byłby wykonany"));
    }
    // Reached when each entry has an equal but the lists still differ: an extra entry was read, or
    // two equal entries came back as one and both matched it.
    return QStringLiteral("wpisy odczytane z niego różniłyby się od zapisanych");
}

}  // namespace

DamagedCalendarFile::DamagedCalendarFile(const QString& path, const QString& reason)
    : AppError(QStringLiteral("Plik kalendarza „%1” jest uszkodzony: %2.").arg(path, reason)) {}

namespace calendarfile {

Schedule read(const QString& path) {
    QByteArray bytes;
    try {
        // Other failures of the read, such as a missing file, are not caught here and reach the
        // caller as they are.
        bytes = files::readWhole(path, largestCalendar);
    } catch (const files::FileTooLarge&) {
        throw DamagedCalendarFile(path, QStringLiteral("jest za duży jak na kalendarz (ponad 16 MB)"));
    }
    try {
        return ics::read(bytes);
    } catch (const ics::Damaged& damaged) {
        throw DamagedCalendarFile(path, damaged.text());
    }
}

QByteArray checkedText(const Schedule& schedule, const QDateTime& now, const QString& calendarName) {
    const QByteArray bytes = ics::write(schedule, now, calendarName);
    QString problem;
    try {
        const Schedule again = ics::read(bytes);
        // Only what the user sees is compared, not the bytes or the keys.
        if (shown(again.entries) != shown(schedule.entries))
            problem = difference(schedule.entries, again.entries);
    } catch (const ics::Damaged& damaged) {
        problem = QStringLiteral("zapisany plik byłby nieczytelny: %1").arg(damaged.text());
    }
    if (!problem.isEmpty())
        throw AppError(QStringLiteral("Zmian nie zapisano, plik pozostał bez zmian: %1.").arg(problem));
    return bytes;
}

void write(const QString& path, const Schedule& schedule, const QDateTime& now, const QString& calendarName) {
    // The text is checked while the argument is being evaluated, so a failed check throws before
    // recordfile::write is entered.
    recordfile::write(path, checkedText(schedule, now, calendarName));
}

}  // namespace calendarfile
