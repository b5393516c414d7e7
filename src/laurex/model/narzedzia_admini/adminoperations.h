#pragma once

#include <QDateTime>
#include <QString>

namespace launchhistory {
struct State;
}

// What the administrator's tools do to the files of the program folder. Missing
// files and files that cannot go are passed over: the register is the archiver's.
namespace adminoperations {

// Deletes the launch history file, then loads the history afresh as at a start at
// `now`, which creates a zeroed file. Throws IoError.
void clearHistory(launchhistory::State& history, const QString& folder, const QDateTime& now);

// Deletes the archiver's register files in ADMINI.
void clearArchiveRegister(const QString& folder);

}  // namespace adminoperations
