#pragma once

#include "files/ioerror.h"
#include "model/schedule.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Schedules as iCalendar text (RFC 5545): every entry a VTODO whose DUE is its day and
// time and whose STATUS says whether it is done. Reading also takes the VEVENTs of other
// calendar programs as entries; they are written back as VTODOs.
namespace ics {

// Text that is not a calendar we can read whole; the text says why, in Polish.
class Damaged : public AppError {
public:
    using AppError::AppError;
};

// Empty text is an empty schedule. Throws Damaged for anything libical would have to
// guess about or drop a part of, so no write of ours can lose it.
Schedule read(const QByteArray& bytes);

// `now` stamps the entries; `calendarName` names a new calendar for other programs.
QByteArray write(const Schedule& schedule, const QDateTime& now, const QString& calendarName);

// A UID no other program will have made.
QString newUid();

}  // namespace ics
