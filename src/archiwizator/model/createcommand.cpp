/*
 * Runs the command that makes one copy and turns its outcome into text and an exit code. In order,
 * it reads the configuration, finishes an interrupted restore, settles the password and makes the
 * copy. The path of the copy goes to the output stream and everything else to the error stream, so
 * a script can take the output as it is.
 */
#include "archiwizator/model/createcommand.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/failuretext.h"
#include "archiwizator/model/keyring.h"
#include "archiwizator/model/passwordsource.h"
#include "archiwizator/model/restorejournal.h"
#include "shared/model/core/apperror.h"

#include <QDir>
#include <QTextStream>

namespace {

// The password the copy is encrypted with; empty for a plain copy.
QByteArray passwordFor(const ArchiveConfig& config, const PasswordOption& option) {
    // A password given by file or descriptor is used at once, even if the folder's setting says
    // plain copies; the setting and the keyring matter only without one.
    switch (option.kind) {
    case PasswordOption::Kind::File: return passwordsource::fromFile(option.file);
    case PasswordOption::Kind::Descriptor: return passwordsource::fromDescriptor(option.fd);
    case PasswordOption::Kind::Keyring: break;
    }
    if (!ArchiveRegister(config.programFolder).encryptsCopies())
        return {};
    // When encryption is on and no password is found, the command fails rather than fall back to a
    // plain copy.
    const keyring::Answer answer = keyring::read(config.programFolder);
    if (answer.state == keyring::Answer::State::Found)
        return answer.password;
    throw AppError(QStringLiteral("Kopie tego folderu programu są szyfrowane, ale hasła nie ma w pęku kluczy%1. "
                                  "Podaj je opcją --password-file PLIK albo --password-fd N.")
                       .arg(answer.state == keyring::Answer::State::Unavailable
                                ? QStringLiteral(" (pulpit nie udostępnia pęku kluczy)")
                                : QString()));
}

}  // namespace

int runCreateCommand(const QString& workingFolder, const QString& targetFolder, const QDateTime& now,
                     QTextStream& output, QTextStream& errors, const PasswordOption& passwordOption) {
    // The steps run inside the callback so that a failure in one of them skips the rest and comes
    // back as text; an empty text means success.
    const QString failure = failureOf([&] {
        const ArchiveConfig config = ArchiveConfig::read(QDir(workingFolder).filePath(archiverconfig::fileName));
        // A copy of a folder a killed restore left half put back would save the mix.
        if (const QString finished = restorejournal::finishUnfinished(config.programFolder); !finished.isEmpty())
            errors << QStringLiteral("archiwizator: ") << finished << Qt::endl;
        const QByteArray password = passwordFor(config, passwordOption);
        // A relative target is taken from the working folder, and an absolute one is left as it
        // is. The empty braces mean no progress function.
        const CreatedArchive created =
            makeCopy(config, QDir(workingFolder).absoluteFilePath(targetFolder), now, {}, password);
        output << QDir::toNativeSeparators(created.path) << Qt::endl;
    });
    if (failure.isEmpty())
        return 0;
    errors << QStringLiteral("archiwizator: ") << failure << Qt::endl;
    return 1;
}
