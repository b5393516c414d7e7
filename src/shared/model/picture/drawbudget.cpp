/*
 * Tries a design out in a child process and turns the way that child ends into a verdict. check
 * asks remembered, which looks the content up by hash and on a miss calls trial; trial forks,
 * startChild sets the limits and runs the helper with the design as standard input, and verdict
 * reads the exit status. The verdicts live in a map shared by all threads under a mutex. A missing
 * helper is reported apart from a design that fails, because it says nothing about the design.
 */
#include "shared/model/picture/drawbudget.h"

#include "shared/model/core/apperror.h"
#include "shared/model/files/companionfiles.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <map>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace drawbudget {
namespace {

constexpr const char* helperName = "laurex-draw-check";

enum class Outcome { Drawn, TooSlow, TooLarge, Failed, NoHelper };

// The helper beside the programs (the build tree), or where the package puts it.
QString helperPath() {
    for (const QString& path : companionfiles::candidates(QLatin1String(helperName)))
        if (QFileInfo(path).isExecutable())
            return QFileInfo(path).absoluteFilePath();
    return {};
}

// A file holding the design, handed to the child as its standard input.
class DesignFile {
public:
    explicit DesignFile(const QByteArray& bytes) : fd_(memfd_create("design", MFD_CLOEXEC)) {
        // A write may take only part of the bytes, so the loop goes on from where the last one
        // stopped. On failure fd_ becomes -1, which ends the loop and tells trial that there is no
        // file.
        for (qsizetype done = 0; fd_ >= 0 && done < bytes.size();) {
            const ssize_t written = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (written <= 0) {
                ::close(fd_);
                fd_ = -1;
            } else {
                done += written;
            }
        }
        // Writing leaves the offset at the end, and the child shares it: without the rewind it
        // would read an empty design.
        if (fd_ >= 0)
            ::lseek(fd_, 0, SEEK_SET);
    }
    ~DesignFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    DesignFile(const DesignFile&) = delete;
    DesignFile& operator=(const DesignFile&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

// Between fork and exec only calls safe in a child of a threaded process.
[[noreturn]] void startChild(const char* helper, char* const* argv, int input, int output) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    // dup2 clears close-on-exec on the copy, but does nothing when both descriptors are already
    // the same number; clearing the flag here keeps the standard streams open across exec in that
    // case too.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
        ::fcntl(fd, F_SETFD, 0);
    // At 8 seconds of processor time the kernel sends SIGXCPU, and at 9 it sends SIGKILL, which
    // cannot be caught.
    const rlimit cpu{cpuSeconds, cpuSeconds + 1};
    ::setrlimit(RLIMIT_CPU, &cpu);
#ifndef LAUREX_SANITIZED
    // The sanitizers reserve terabytes of address space; their helper bounds its
    // memory in its own way.
    const rlimit memory{rlim_t(memoryMegabytes) << 20, rlim_t(memoryMegabytes) << 20};
    ::setrlimit(RLIMIT_AS, &memory);
#endif
    // Blocked and ignored signals stay so across exec; a mask inherited from the calling thread
    // could otherwise keep the time limits from ending the child.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    ::signal(SIGALRM, SIG_DFL);
    ::signal(SIGXCPU, SIG_DFL);
    // Kept across exec: the child's own clock.
    ::alarm(wallSeconds);
    ::execv(helper, argv);
    ::_exit(127);
}

// Refused counts as drawn because loading the picture reports that refusal itself. 127 is what
// startChild exits with when exec fails. SIGKILL means too slow, as it comes from the hard
// processor limit or from trial giving up.
Outcome verdict(int status) {
    if (WIFEXITED(status)) {
        switch (WEXITSTATUS(status)) {
        case Drawn:
        case Refused: return Outcome::Drawn;
        case OutOfMemory: return Outcome::TooLarge;
        case 127: return Outcome::NoHelper;
        default: return Outcome::Failed;
        }
    }
    const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (signal == SIGXCPU || signal == SIGALRM || signal == SIGKILL)
        return Outcome::TooSlow;
    return Outcome::Failed;
}

Outcome trial(const QString& kind, const QByteArray& bytes) {
    const QByteArray helper = QFile::encodeName(helperPath());
    if (helper.isEmpty())
        return Outcome::NoHelper;
    const DesignFile design(bytes);
    const int nothing = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (design.fd() < 0 || nothing < 0) {
        if (nothing >= 0)
            ::close(nothing);
        return Outcome::NoHelper;
    }
    // The arguments are built before the fork, since the child of a threaded process must not
    // allocate memory.
    QByteArray kindArgument = kind.toLatin1();
    char* argv[] = {const_cast<char*>(helper.constData()), kindArgument.data(), nullptr};
    const pid_t child = ::fork();
    if (child == 0)
        startChild(helper.constData(), argv, design.fd(), nothing);
    ::close(nothing);
    if (child < 0)
        return Outcome::NoHelper;
    // The child ends itself at its time limit; this is for a child that cannot.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(wallSeconds + 5);
    int status = 0;
    for (;;) {
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        // An interrupted wait is simply tried again on the next round; any other error means the
        // child's status cannot be had.
        if (ended < 0 && errno != EINTR)
            return Outcome::NoHelper;
        // The deadline is 20 + 5 = 25 seconds after the fork. The blocking wait after the kill
        // reaps the child, and its status then reads as SIGKILL, so the verdict is TooSlow.
        if (std::chrono::steady_clock::now() > giveUp) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return verdict(status);
}

QString reason(Outcome outcome) {
    switch (outcome) {
    case Outcome::TooSlow: return QStringLiteral("rysowanie trwa dłużej niż %1 s").arg(cpuSeconds);
    case Outcome::TooLarge: return QStringLiteral("rysowanie potrzebuje ponad %1 MB pamięci").arg(memoryMegabytes);
    case Outcome::Failed: return QStringLiteral("rysowanie kończy się błędem");
    case Outcome::NoHelper:
    case Outcome::Drawn: break;
    }
    return {};
}

// Verdicts by content: a design is tried once however often it is drawn.
Outcome remembered(const QString& kind, const QByteArray& bytes) {
    static std::mutex guard;
    static std::map<QByteArray, Outcome> verdicts;
    // The kind is part of the key because the same bytes given as another kind are a different
    // trial.
    const QByteArray key = kind.toLatin1() + ':' + QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    {
        // The lock is not held during the trial, so a slow design does not block lookups of
        // others. Two threads that miss together both run a trial, and emplace keeps the first
        // verdict stored.
        const std::lock_guard lock(guard);
        if (const auto found = verdicts.find(key); found != verdicts.end())
            return found->second;
    }
    const Outcome outcome = trial(kind, bytes);
    // Not finding the helper may mend itself; the others are the design's own.
    if (outcome != Outcome::NoHelper) {
        const std::lock_guard lock(guard);
        verdicts.emplace(key, outcome);
    }
    return outcome;
}

}  // namespace

void check(const QString& name, const QString& kind, const QByteArray& bytes) {
    const Outcome outcome = remembered(kind, bytes);
    if (outcome == Outcome::NoHelper)
        throw AppError(QStringLiteral("Nie można sprawdzić wzoru %1: brak programu %2 obok programów pakietu.")
                           .arg(QFileInfo(name).fileName(), QString::fromLatin1(helperName)));
    if (outcome != Outcome::Drawn)
        throw AppError(QStringLiteral("Wzór jest zbyt złożony, by go narysować (%1: %2).")
                           .arg(QFileInfo(name).fileName(), reason(outcome)));
}

}  // namespace drawbudget
