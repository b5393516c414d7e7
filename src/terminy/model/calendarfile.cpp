#include "model/calendarfile.h"

#include "files/recordfile.h"
#include "model/icscodec.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace {

// Far beyond any school year's schedule; a bigger file is not ours to read into memory.
constexpr qint64 largestCalendar = 16 * 1024 * 1024;

}  // namespace

DamagedCalendarFile::DamagedCalendarFile(const QString& path, const QString& reason)
    : AppError(QStringLiteral("Plik kalendarza „%1” jest uszkodzony: %2.").arg(path, reason)) {}

namespace calendarfile {

Schedule read(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists())
        throw IoError(IoError::FileNotFound, path);
    // A pipe or a device would block the window or never end.
    if (!info.isFile())
        throw IoError(IoError::AccessDenied, path);
    if (info.size() > largestCalendar)
        throw DamagedCalendarFile(path, QStringLiteral("jest za duży jak na kalendarz (ponad 16 MB)"));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw IoError::fromErrno(errno, path, IoError::DiskRead);
    const QByteArray bytes = file.read(largestCalendar + 1);
    if (file.error() != QFileDevice::NoError)
        throw IoError(IoError::DiskRead, path);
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
