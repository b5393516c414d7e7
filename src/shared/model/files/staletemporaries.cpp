/*
 * Recognises temporary files by name and clears away those left by dead writers. A writer calls
 * hold on its open file; removeStale, in any process, then tries to take the same lock and deletes
 * only where it succeeds. The name patterns decide which files are considered at all, so they must
 * match how the writers name theirs.
 */
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace staletemporaries {

const QRegularExpression& pdfPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\.dyplom-[A-Za-z0-9]{6}\\.pdf$"));
    return pattern;
}

const QRegularExpression& copyPattern() {
    static const QRegularExpression pattern(QStringLiteral("^kopia-laurex-[A-Za-z0-9]{6}\\.tmp$"));
    return pattern;
}

const QRegularExpression& stagedPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\.archiwizator-[A-Za-z0-9]{6}$"));
    return pattern;
}

const QRegularExpression& recordPattern() {
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    return pattern;
}

// The name is escaped so that its dots match only dots: for "a.json" this accepts
// ".a.json.0123abcd.tmp" but not ".aXjson.0123abcd.tmp".
QRegularExpression recordPatternOf(const QString& fileName) {
    return QRegularExpression(QStringLiteral("^\\.%1\\.[0-9a-f]{8}\\.tmp$").arg(QRegularExpression::escape(fileName)));
}

bool isTemporary(const QString& fileName) {
    return pdfPattern().match(fileName).hasMatch() || copyPattern().match(fileName).hasMatch() ||
           stagedPattern().match(fileName).hasMatch() || recordPattern().match(fileName).hasMatch();
}

// The lock belongs to the open file, so the kernel drops it when the last descriptor closes, even
// if the process is killed.
void hold(int fd) { ::flock(fd, LOCK_EX | LOCK_NB); }

void removeStale(const QString& folder, const QRegularExpression& pattern, const QDateTime& writerStart) {
    const QFileInfoList candidates = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& candidate : candidates) {
        // A file changed at or after writerStart is kept even when unlocked, which covers one just
        // created and not yet held.
        if (!pattern.match(candidate.fileName()).hasMatch() || candidate.isSymLink() ||
            candidate.lastModified() >= writerStart)
            continue;
        const int fd = ::open(QFile::encodeName(candidate.filePath()).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            continue;
        // The lock is free only when no writer holds the file open.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QFile::remove(candidate.filePath());
        ::close(fd);
    }
}

}  // namespace staletemporaries
