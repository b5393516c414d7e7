#pragma once

#include <QByteArray>
#include <QString>

// archiwizator_config.dat: the folders the outside archiver saves, rewritten at
// every start of the editor.
namespace archiverconfig {

QByteArray buildRecord(const QString& programFolder);

// Throws IoError.
void write(const QString& programFolder);

}  // namespace archiverconfig
