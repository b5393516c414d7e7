#pragma once

#include <QDateTime>
#include <QString>

class QTextStream;

// `archiwizator --create TARGET_DIR` for scheduled copies: reads the configuration
// in `workingFolder`, writes and verifies the copy, prints its path. Returns the
// process exit code: 0 done, 1 failed (the reason goes to `errors`).
int runCreateCommand(const QString& workingFolder, const QString& targetFolder, const QDateTime& now,
                     QTextStream& output, QTextStream& errors);
