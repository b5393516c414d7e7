// Saves two different records in turn into the file named on the command line until
// killed; says "saving" once the first save is done.
#include "shared/model/files/recordfile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString path = QCoreApplication::arguments().value(1);
    const QByteArray records[] = {QByteArray(5000, 'a'), QByteArray(70000, 'b')};
    for (unsigned n = 0;; ++n) {
        recordfile::write(path, records[n % 2]);
        if (n == 0) {
            std::puts("saving");
            std::fflush(stdout);
        }
    }
}
