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
    std::sort(out.begin(), out.end(), [](const EntryValues& a, const EntryValues& b) {
        const auto key = [](const EntryValues& e) {
            return std::tuple(e.date, e.time.has_value(), e.time.value_or(QTime(0, 0)), e.text, e.done);
        };
        return key(a) < key(b);
    });
    return out;
}

}  // namespace

DamagedCalendarFile::DamagedCalendarFile(const QString& path, const QString& reason)
    : AppError(QStringLiteral("Plik kalendarza „%1” jest uszkodzony: %2.").arg(path, reason)) {}

namespace calendarfile {

Schedule read(const QString& path) {
    QByteArray bytes;
    try {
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
        if (shown(ics::read(bytes).entries) != shown(schedule.entries))
            problem = QStringLiteral("wpisy odczytane z niego różniłyby się od zapisanych");
    } catch (const ics::Damaged& damaged) {
        problem = damaged.text();
    }
    if (!problem.isEmpty())
        throw AppError(QStringLiteral("Zmian nie zapisano, plik pozostał bez zmian: nowej treści pliku nie dałoby "
                                      "się odczytać tak, jak ją zapisano (%1).")
                           .arg(problem));
    return bytes;
}

void write(const QString& path, const Schedule& schedule, const QDateTime& now, const QString& calendarName) {
    recordfile::write(path, checkedText(schedule, now, calendarName));
}

}  // namespace calendarfile
