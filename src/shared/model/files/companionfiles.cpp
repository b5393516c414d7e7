/*
 * Builds both paths from the folder of the running binary, links resolved, without checking that
 * either file exists.
 */
#include "shared/model/files/companionfiles.h"

#include <QFileInfo>

namespace companionfiles {

QStringList candidates(const QString& name) {
    const QString programs = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return {programs + QLatin1Char('/') + name, programs + QStringLiteral("/../libexec/laurex/") + name};
}

}  // namespace companionfiles
