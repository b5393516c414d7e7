#include "terminy/model/schedulefile.h"

#include "shared/model/files/freename.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/staletemporaries.h"
#include "terminy/model/calendarfile.h"
#include "terminy/model/schedulename.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <cerrno>

namespace {

const QString scheduleFolder = QStringLiteral("Terminarz");
// A change takes milliseconds; a scheduler that holds the lock longer is stuck.
constexpr int lockWait = 10000;

}  // namespace

ScheduleFile::ScheduleFile(const QString& programFolder, const QString& name)
    : folder_(programFolder), name_(name), fileName_(schedulename::fileName(name)) {}

QString ScheduleFile::shownPath() const { return scheduleFolder + QLatin1Char('/') + fileName_; }

QString ScheduleFile::path() const { return programpath::resolve(folder_, shownPath()); }

Schedule ScheduleFile::read() const {
    const QString file = path();
    if (!programpath::exists(file))
        return {};
    return calendarfile::read(file);
}

void ScheduleFile::change(const QDateTime& now, const std::function<void(Schedule&)>& change) const {
    const QString file = path();
    // A fresh installation may lack the folder; the schedule belongs in it all the same.
    if (!QDir(QFileInfo(file).absolutePath()).exists() && !QDir().mkpath(QFileInfo(file).absolutePath()))
        throw IoError(IoError::PathNotFound, file);
    // Another scheduler on the same file waits until this change is written whole.
    QLockFile lock(file + QStringLiteral(".lock"));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(lockWait) && lock.error() == QLockFile::LockFailedError)
        throw AppError(
            QStringLiteral("Terminarz „%1” zmienia właśnie inny program. Spróbuj jeszcze raz za chwilę.").arg(name_));
    // What a scheduler killed while saving left beside the file.
    const QFileInfo info(file);
    staletemporaries::removeStale(info.absolutePath(), staletemporaries::recordPatternOf(info.fileName()),
                                  QDateTime::currentDateTime());
    Schedule schedule = read();
    change(schedule);
    calendarfile::write(file, schedule, now, name_);
}

QString ScheduleFile::keepAside(const QDateTime& now) const {
    const QString file = path();
    const QFileInfo info(file);
    const QString stem =
        info.completeBaseName() + QStringLiteral(".uszkodzony-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString aside = files::claimFreeName(
        info.path(),
        [&stem](int n) { return n == 1 ? stem + QStringLiteral(".ics") : stem + QStringLiteral("-%1.ics").arg(n); },
        [&file](const QString& candidate) {
            errno = 0;
            // rename() never replaces an existing file.
            if (QFile::rename(file, candidate))
                return true;
            const int error = errno;
            if (programpath::exists(candidate))
                return false;
            throw IoError::fromErrno(error, file, IoError::AccessDenied);
        });
    return QDir(folder_).relativeFilePath(aside);
}
