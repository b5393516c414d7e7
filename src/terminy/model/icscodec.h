#pragma once

#include "shared/model/files/ioerror.h"
#include "terminy/model/schedule.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Schedules as iCalendar text (RFC 5545). The tasks (VTODO) and events (VEVENT) of the
// file are its entries; what the user changed is written into the component it came
// from, and everything else stays as the file had it, byte for byte.
namespace ics {

// Text that is not a calendar we can read whole; the text says why, in Polish.
class Damaged : public AppError {
public:
    using AppError::AppError;
};

// Empty text is an empty schedule. Throws Damaged for anything libical would have to
// guess about or drop a part of, so no write of ours can lose it.
Schedule read(const QByteArray& bytes);

// `now` stamps the entries changed; `calendarName` names a new calendar for other
// programs. Throws AppError for a text no calendar can hold.
QByteArray write(const Schedule& schedule, const QDateTime& now, const QString& calendarName);

// A UID no other program will have made.
QString newUid();

}  // namespace ics
