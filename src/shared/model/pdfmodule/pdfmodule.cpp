#include "shared/model/pdfmodule/pdfmodule.h"

#include "shared/model/core/apperror.h"
#include "shared/model/files/companionfiles.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace pdfmodule {
namespace {

const Entries* load() {
    QString failure = QStringLiteral("brak pliku %1 obok programów pakietu").arg(QLatin1String(fileName));
    for (const QString& path : companionfiles::candidates(QLatin1String(fileName))) {
        if (!QFileInfo(path).isFile())
            continue;
        // Never closed: its code stays in use for the rest of the run.
        if (void* module = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL)) {
            if (auto* find = reinterpret_cast<decltype(&laurexPdfEntries)>(dlsym(module, "laurexPdfEntries")))
                return find();
            failure = QStringLiteral("plik %1 nie jest modułem PDF tej wersji").arg(path);
        } else {
            failure = QString::fromLocal8Bit(dlerror());
        }
        break;
    }
    throw AppError(QStringLiteral("Nie można odczytać ani zapisać pliku PDF: %1.").arg(failure));
}

}  // namespace

const Entries& entries() {
    // A failed load throws and is tried again the next time.
    static const Entries* const loaded = load();
    return *loaded;
}

}  // namespace pdfmodule
