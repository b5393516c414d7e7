// libFuzzer entry for the reader named by FUZZ_TARGET ("list" names them all).
#include "bodies.h"
#include "shared/model/core/fontstyle.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Set once by LLVMFuzzerInitialize, which ends the process when no body has the wanted name;
// LLVMFuzzerTestOneInput relies on that and uses it without a null check.
const fuzzbodies::Body* chosen = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Must come before the application object, which picks its platform plugin while being
    // constructed; offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Static, so that it outlives this function and is still there for the inputs that follow.
    static QGuiApplication app(*argc, *argv);
    installFontSubstitutes();
    const char* name = std::getenv("FUZZ_TARGET");
    if (name && std::strcmp(name, "list") == 0) {
        for (const fuzzbodies::Body& body : fuzzbodies::all())
            std::printf("%s\n", body.name);
        std::exit(0);
    }
    for (const fuzzbodies::Body& body : fuzzbodies::all())
        if (name && std::strcmp(body.name, name) == 0)
            chosen = &body;
    if (!chosen) {
        std::fprintf(stderr, "FUZZ_TARGET must name a reader\n");
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, size_t size) {
    chosen->run(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    return 0;
}
