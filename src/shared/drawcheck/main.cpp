// laurex-draw-check KIND: draws the design on standard input (a "pdf" or an "svg")
// as the programs would; its parent holds it to the drawing budget and reads the
// verdict from how it ends.
#include "shared/model/picture/drawbudget.h"
#include "shared/model/picture/drawtrial.h"
#include "shared/model/picture/picture.h"

#include <QFile>
#include <QGuiApplication>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <new>

#include <malloc.h>
#include <unistd.h>

namespace {

// Set when an allocation failed: a crash after it is a lack of memory.
std::atomic<bool> memoryRanOut{false};

void endAfterCrash(int) { ::_exit(memoryRanOut ? drawbudget::OutOfMemory : drawbudget::Failed); }

void noteFailedAllocation() {
    memoryRanOut = true;
    throw std::bad_alloc();
}

// Qt hands back a null image when it has no memory for one, and some drawing code
// writes into it anyway.
void noteQtMessage(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("out of memory"), Qt::CaseInsensitive))
        memoryRanOut = true;
}

}  // namespace

#ifdef LAUREX_SANITIZED
// Under the sanitizers the address space cannot be limited; resident memory and
// single allocations are, and going over them counts as a failed drawing.
extern "C" const char* __asan_default_options() { return "hard_rss_limit_mb=2048:malloc_limit_mb=1024:exitcode=4"; }
#else
// Drawing code often survives a failed allocation by leaving a picture out; the
// program, with no limit, would make it. Any failure therefore ends the trial as
// out of memory, however the drawing went on.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* block, std::size_t size);

void* malloc(std::size_t size) {
    void* block = __libc_malloc(size);
    if (!block && size > 0)
        memoryRanOut = true;
    return block;
}

void* calloc(std::size_t count, std::size_t size) {
    void* block = __libc_calloc(count, size);
    if (!block && count > 0 && size > 0)
        memoryRanOut = true;
    return block;
}

void* realloc(void* block, std::size_t size) {
    void* moved = __libc_realloc(block, size);
    if (!moved && size > 0)
        memoryRanOut = true;
    return moved;
}
}
#endif

int main(int argc, char* argv[]) {
    if (argc != 2)
        return drawbudget::Failed;
    // Few malloc arenas: each reserves address space the limit counts.
    mallopt(M_ARENA_MAX, 2);
    std::set_new_handler(noteFailedAllocation);
    for (int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, endAfterCrash);
    qInstallMessageHandler(noteQtMessage);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int verdict = drawbudget::Failed;
    try {
        QGuiApplication application(argc, argv);
        QFile input;
        if (input.open(STDIN_FILENO, QIODevice::ReadOnly))
            verdict = drawtrial::run(QString::fromLatin1(argv[1]), input.read(Picture::largestFile + 1));
    } catch (const std::bad_alloc&) {
        verdict = drawbudget::OutOfMemory;
    }
    // Straight out: the verdict is all the parent wants, and a leak check at exit
    // (under the sanitizers) is not the design's fault.
    ::_exit(memoryRanOut ? int(drawbudget::OutOfMemory) : verdict);
}
