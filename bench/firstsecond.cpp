// Runs a program for its first second, then interrupts it, and prints the CPU it
// used (user + system, in milliseconds, exact to the microsecond, unlike time(1)'s
// hundredths) and its peak resident memory in KiB.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s PROGRAM [ARGUMENT...]\n", argv[0]);
        return 2;
    }
    const pid_t child = fork();
    if (child < 0)
        return 1;
    if (child == 0) {
        // A shell's background job ignores interrupts, and the program would inherit that.
        std::signal(SIGINT, SIG_DFL);
        execv(argv[1], argv + 1);
        _exit(127);
    }
    sleep(1);
    int status = 0;
    rusage usage{};
    // A program that is gone before its second is up failed to start.
    if (wait4(child, &status, WNOHANG, &usage) == child) {
        std::fprintf(stderr, "%s ended within its first second\n", argv[1]);
        return 1;
    }
    kill(child, SIGINT);
    if (wait4(child, &status, 0, &usage) != child)
        return 1;
    const auto ms = [](const timeval& t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    std::printf("%.3f %ld\n", ms(usage.ru_utime) + ms(usage.ru_stime), usage.ru_maxrss);
    return 0;
}
