#include "model/calendarfile.h"

#include "files/readwhole.h"
#include "files/recordfile.h"
#include "model/icscodec.h"

namespace {

// Far beyond any school year's schedule; a bigger file is not ours to read into memory.
constexpr qint64 largestCalendar = 16 * 1024 * 1024;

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

void write(const QString& path, const Schedule& schedule, const QDateTime& now, const QString& calendarName) {
    recordfile::write(path, ics::write(schedule, now, calendarName));
}

}  // namespace calendarfile
