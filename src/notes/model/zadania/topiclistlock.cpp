#include "notes/model/zadania/topiclistlock.h"

#include "notes/model/zadania/topicfiles.h"

TopicListLock::TopicListLock(const TopicFiles& files) : lock_(files.tablePath() + QStringLiteral(".lock")) {
    // Never stale by age: a notes program may stay open for days.
    lock_.setStaleLockTime(0);
}

bool TopicListLock::take() {
    if (lock_.tryLock(0))
        return true;
    qint64 pid = 0;
    QString host;
    QString program;
    // A lock file cut short (a crash, a full disk) names no program that could hold it.
    if (lock_.error() == QLockFile::LockFailedError && !lock_.getLockInfo(&pid, &host, &program) &&
        lock_.removeStaleLockFile() && lock_.tryLock(0))
        return true;
    return lock_.error() != QLockFile::LockFailedError;
}

void TopicListLock::release() { lock_.unlock(); }
