/*
 * Copies the words out before cutting argc, which the loop still needs whole.
 */
#include "shared/model/platform/programarguments.h"

QStringList takeProgramArguments(int& argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    argc = argc > 0 ? 1 : 0;
    return arguments;
}
