/*
 * Looks the name up among the installed printers, turns a null result into an AppError and wraps a
 * match in a device that owns its QPrinter.
 */
#include "laurex/ui/wydruk/namedprinter.h"

#include "shared/model/core/apperror.h"
#include "shared/ui/drukarka/qprinterdevice.h"

#include <QPrinter>
#include <QPrinterInfo>

std::unique_ptr<PageDevice> namedPrinter(const QString& name) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull())
        throw AppError(QStringLiteral("Nie ma drukarki „%1”.").arg(name));
    return std::make_unique<QPrinterDevice>(std::make_unique<QPrinter>(info, QPrinter::HighResolution));
}
