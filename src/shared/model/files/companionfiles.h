#pragma once

#include <QStringList>

namespace companionfiles {

// Where a file shipped with the programs may be, in the order to try: beside the
// running program (as in the build folder), then in the package's helpers' folder.
// Works with or without an application object.
QStringList candidates(const QString& name);

}  // namespace companionfiles
