#pragma once

#include "archiwizator/model/progress.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

struct ArchiveConfig;

struct RestoreResult {
    qint64 files = 0;
    QString safetyCopy;
};

// Puts the archive's files back into the program folder. In this order, each step
// only after the one before succeeded: the archive is inspected whole (a hostile or
// damaged one is refused with nothing written); the current data is saved as a
// verified safety copy beside the program folder; every file is written beside its
// place under a temporary name; the journal is written; then each replaces its file
// by a rename, and a failed rename undoes the ones before it. Files the archive does
// not hold stay. The register records the restore. One restore at a time runs in a
// program folder.
// An encrypted copy is read with `password`; the safety copy stays plain, as it lies
// beside the data it holds.
// Throws AppError or IoError (WrongPassword among them), or OperationCancelled before
// the first replace.
RestoreResult restoreArchive(const ArchiveConfig& config, const QString& archivePath, const QDateTime& when,
                             const Progress& progress, const QByteArray& password = {});
