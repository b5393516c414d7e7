#pragma once

#include "shared/model/files/ioerror.h"
#include "terminy/model/schedule.h"

#include <QDateTime>
#include <QString>

// A calendar file that could not be read whole; the error box shows why.
class DamagedCalendarFile : public AppError {
public:
    DamagedCalendarFile(const QString& path, const QString& reason);
};

// iCalendar files on disk: ours, and those imported from or exported to elsewhere.
namespace calendarfile {

// Throws IoError when it cannot be read, DamagedCalendarFile when it is no calendar.
Schedule read(const QString& path);

// The file's new text, read back before anything is written: AppError when our own
// reading would refuse it or read other entries than the schedule holds.
QByteArray checkedText(const Schedule& schedule, const QDateTime& now, const QString& calendarName);

// Replaces the file safely with checkedText(): a failed check or write leaves the old
// one as it was. Throws AppError or IoError.
void write(const QString& path, const Schedule& schedule, const QDateTime& now, const QString& calendarName);

}  // namespace calendarfile
