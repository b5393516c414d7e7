// Writes the template catalogue into the folder given as the one argument.
#include "shared/model/core/fontstyle.h"
#include "shared/model/files/ioerror.h"
#include "templategenerator.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv) {
    // Has to happen before QGuiApplication is built, since its constructor picks the platform
    // plugin. Offscreen needs no display, and a platform set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    installFontSubstitutes();

    const QStringList args = QGuiApplication::arguments();
    // The program's own name counts as the first argument. A wrong call returns 2, a failure while
    // writing returns 1.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_templates <folder>\n");
        return 2;
    }
    try {
        templategenerator::writeCatalogue(args.at(1));
    } catch (const IoError& e) {
        std::fprintf(stderr, "make_templates: %s\n", qPrintable(e.text()));
        return 1;
    } catch (const AppError& e) {
        std::fprintf(stderr, "make_templates: %s\n", qPrintable(e.text()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_templates: %s\n", e.what());
        return 1;
    }
    return 0;
}
