#pragma once

#include <QDateTime>
#include <QString>

class QTextStream;

// Where `--create` takes the password of an encrypted copy from: the keyring, a
// file given by `--password-file` or a descriptor given by `--password-fd`. A
// password given either way encrypts the copy whatever the window's choice.
struct PasswordOption {
    enum class Kind { Keyring, File, Descriptor };
    Kind kind = Kind::Keyring;
    QString file;
    int fd = -1;
};

// `archiwizator --create TARGET_DIR` for scheduled copies: reads the configuration
// in `workingFolder`, writes and verifies the copy, prints its path. Returns the
// process exit code: 0 done, 1 failed (the reason goes to `errors`).
int runCreateCommand(const QString& workingFolder, const QString& targetFolder, const QDateTime& now,
                     QTextStream& output, QTextStream& errors, const PasswordOption& password = {});
