/*
 * Defines rename, unlink and rmdir in the test executable, where the dynamic linker finds them
 * before the C library's, and passes each call on. Staged renames are counted until one is made to
 * fail; from then on, all three functions count towards the kill.
 */
#include "killpoints.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstring>

namespace {

// Nothing resets these counters, so a process can be armed for one restore only.
int renameKillAt = 0;
int folderAt = 0;
int killAt = 0;
int stagedRenames = 0;
bool failed = false;
int operations = 0;

template <typename Function>
Function real(const char* name) {
    // RTLD_NEXT skips this executable's own definition; a plain call by name would recurse.
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

void countOperation() {
    if (!failed)
        return;
    if (++operations == killAt)
        std::raise(SIGKILL);
}

}  // namespace

namespace killpoints {

void armRollBack(int folder, int kill) {
    folderAt = folder;
    killAt = kill;
}

void armRenames(int kill) { renameKillAt = kill; }

int operationsAfterFailure() { return operations; }

}  // namespace killpoints

// The executable exports these, so Qt's calls land here too.
extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next = real<int (*)(const char*, const char*)>("rename");
    const char* base = std::strrchr(from, '/');
    const bool staged = std::strncmp(base ? base + 1 : from, ".archiwizator-", 14) == 0;
    // Counts even when no kill is armed, because the folder condition below reads stagedRenames.
    if (staged && !failed && ++stagedRenames == renameKillAt)
        std::raise(SIGKILL);
    if (staged && folderAt > 0 && !failed && stagedRenames >= folderAt && ::access(to, F_OK) != 0) {
        ::mkdir(to, 0755);
        failed = true;
        return next(from, to);
    }
    countOperation();
    return next(from, to);
}

extern "C" int unlink(const char* path) noexcept {
    static const auto next = real<int (*)(const char*)>("unlink");
    countOperation();
    return next(path);
}

extern "C" int rmdir(const char* path) noexcept {
    static const auto next = real<int (*)(const char*)>("rmdir");
    countOperation();
    return next(path);
}
