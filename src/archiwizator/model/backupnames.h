#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace backupnames {

// "kopia-laurex-2026-12-16-0715.zip".
QString copyName(const QDateTime& when);
// The copy a restore makes of the current data first.
QString safetyCopyName(const QDateTime& when);

// Gives the copy a path in `folder` that names nothing yet: the name itself, else
// "-2", "-3"... before ".zip". `claim(path)` takes the path without replacing
// anything and returns false when another program took it first; the next number
// is tried then. A copy never replaces another file.
QString claimFreePath(const QString& folder, const QString& name, const std::function<bool(const QString&)>& claim);

// The time a copy's name gives, if it is one of ours.
std::optional<QDateTime> timeFromName(const QString& fileName);

}  // namespace backupnames
