/*
 * Maps Windows-style relative paths onto a case-sensitive file system, one component at a time,
 * each looked up in the folder matched so far. A separate helper restores the current directory
 * after an operation.
 */
#include "shared/model/files/programpath.h"

#include "shared/model/files/ioerror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace programpath {
namespace {

QString matchComponent(const QString& folder, const QString& name) {
    if (name == QLatin1String(".") || name == QLatin1String(".."))
        return name;
    const QString direct = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(direct))
        return name;
    // Reached only when the exact spelling is absent; of several entries differing only in case,
    // the first listed wins.
    const QStringList entries =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    return name;
}

}  // namespace

// With "/dane" and "\Admini\historia.dat", where the disk has "ADMINI" but no such file in it, the
// result is "/dane/ADMINI/historia.dat".
QString resolve(const QString& folder, const QString& relative) {
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    QString path = folder;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    for (const QString& name : relative.split(separators, Qt::SkipEmptyParts)) {
        const QString matched = matchComponent(path, name);
        path = (path == QLatin1String("/") ? path : path + QLatin1Char('/')) + matched;
    }
    return path;
}

bool exists(const QString& path) {
    const QFileInfo entry(path);
    // exists() follows links, so a link whose target is gone counts only through isSymLink().
    return entry.exists() || entry.isSymLink();
}

void keepCurrentFolder(const QString& programFolder, const std::function<void()>& operation) {
    try {
        operation();
    } catch (...) {
        // A failure to go back is ignored here so that the operation's own exception reaches the
        // caller.
        QDir::setCurrent(programFolder);
        throw;
    }
    if (!QDir::setCurrent(programFolder))
        throw IoError(IoError::PathNotFound, programFolder);
}

}  // namespace programpath
