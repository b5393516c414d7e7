#pragma once

#include "archiwizator/model/progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct ArchiveConfig;

struct CreatedArchive {
    QString path;
    qint64 files = 0;
    qint64 bytes = 0;
};

// Writes the configured folders into `folder`/`fileName` (or a free variant of it):
// first under a temporary name, then read back and compared entry by entry (name,
// size, CRC), and only then renamed. A failure throws AppError or IoError, a stop
// throws OperationCancelled; either way no archive and no temporary file is left.
// With a password the archive is the encrypted envelope around the copy, written and
// read back through the encryption, so no plain byte of it reaches the disk.
CreatedArchive writeVerifiedArchive(const ArchiveConfig& config, const QString& folder, const QString& fileName,
                                    const Progress& progress, const QByteArray& password = {});

// A copy the user asked for: refuses targets inside the program folder, names the
// archive after `when` and records it in the register.
CreatedArchive makeCopy(const ArchiveConfig& config, const QString& targetFolder, const QDateTime& when,
                        const Progress& progress, const QByteArray& password = {});

// Whether `folder` is the program folder or lies inside it (links resolved).
bool isInsideProgramFolder(const ArchiveConfig& config, const QString& folder);
