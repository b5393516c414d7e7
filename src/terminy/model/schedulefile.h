#pragma once

#include "terminy/model/schedule.h"

#include <QDateTime>
#include <QString>

#include <functional>

// The calendar file of one schedule, in Terminarz of the program folder.
class ScheduleFile {
public:
    ScheduleFile(const QString& programFolder, const QString& name);

    const QString& name() const { return name_; }
    // Relative to the program folder, as messages name it.
    QString shownPath() const;
    QString path() const;

    // A schedule without a file is empty. Throws DamagedCalendarFile or IoError.
    Schedule read() const;
    // Reads the file afresh, changes it and writes it back, so what another calendar
    // program wrote there meanwhile stays; a lock file beside it ("….ics.lock") keeps
    // another scheduler's change out meanwhile. A damaged file is never written.
    void change(const QDateTime& now, const std::function<void(Schedule&)>& change) const;
    // Moves a damaged file out of the way under a name not yet taken and returns that
    // name relative to the program folder. Throws IoError.
    QString keepAside(const QDateTime& now) const;

private:
    QString folder_;
    QString name_;
    QString fileName_;
};
