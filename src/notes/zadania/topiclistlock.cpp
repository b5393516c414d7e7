#include "zadania/topiclistlock.h"

#include "zadania/topicfiles.h"

TopicListLock::TopicListLock(const TopicFiles& files) : lock_(files.tablePath() + QStringLiteral(".lock")) {
    // Never stale by age: a notes program may stay open for days.
    lock_.setStaleLockTime(0);
}

bool TopicListLock::take() { return lock_.tryLock(0) || lock_.error() != QLockFile::LockFailedError; }

void TopicListLock::release() { lock_.unlock(); }
