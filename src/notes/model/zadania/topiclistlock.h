#pragma once

#include <QLockFile>

class TopicFiles;

// One notes program at a time on a topic list: a lock file beside the table, held
// for the run. The lock of a program that is no longer running, or a lock file
// that names no program, is taken over.
class TopicListLock {
public:
    explicit TopicListLock(const TopicFiles& files);

    // False only when another running program holds the list. A lock that cannot
    // be made at all (no NOTATKI, a read-only folder) keeps nobody out: the start-up
    // then reports what is wrong with the folder itself.
    bool take();
    // Before the process ends at once, which would leave the lock file behind.
    void release();

private:
    QLockFile lock_;
};
