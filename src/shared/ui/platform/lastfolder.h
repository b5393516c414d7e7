#pragma once

#include "shared/ui/platform/platform.h"

#include <QFileInfo>

#include <optional>

// Where a file dialog opens: the folder of the last file chosen in it during this
// run, the first time its usual folder.
class LastFolder {
public:
    FileDialogSettings in(FileDialogSettings settings) const {
        if (!folder_.isEmpty())
            settings.initialFolder = folder_;
        return settings;
    }

    void keep(const std::optional<QString>& chosen) {
        if (chosen && !chosen->isEmpty())
            folder_ = QFileInfo(*chosen).absolutePath();
    }

private:
    QString folder_;
};
