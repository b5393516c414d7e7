#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace backupnames {

// "kopia-laurex-2026-12-16-0715.zip".
QString copyName(const QDateTime& when);
// The copy a restore makes of the current data first.
QString safetyCopyName(const QDateTime& when);

// The path in `folder` for `name` that names nothing yet: the name itself, else
// "-2", "-3"... before ".zip". A copy never replaces another file.
QString freePath(const QString& folder, const QString& name);

// The time a copy's name gives, if it is one of ours.
std::optional<QDateTime> timeFromName(const QString& fileName);

}  // namespace backupnames
