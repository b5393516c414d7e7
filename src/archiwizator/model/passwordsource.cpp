/*
 * Reads a password from a file or a descriptor and refuses one that cannot encrypt a copy. Both
 * ways run through the same chain: readAll collects the bytes, firstLine cuts them, and checked
 * throws on an empty or too short result. They differ in what is tested before reading, and in
 * that a file is closed here while a given descriptor stays open for its owner.
 */
#include "archiwizator/model/passwordsource.h"

#include "shared/model/core/apperror.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace passwordsource {

namespace {

// Far more than any password; a longer input is no password file.
constexpr qint64 maximumBytes = 4096;

// A CR before the line end goes too, so "abc\r\ndef" gives "abc"; spaces are kept as part of the
// password.
QByteArray firstLine(QByteArray bytes) {
    const qsizetype end = bytes.indexOf('\n');
    if (end >= 0)
        bytes.truncate(end);
    if (bytes.endsWith('\r'))
        bytes.chop(1);
    return bytes;
}

// Up to the end of `fd`, refused when longer than a password can be.
QByteArray readAll(int fd, const QString& shown) {
    QByteArray bytes;
    char chunk[512];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            throw AppError(QStringLiteral("Nie można odczytać hasła z %1.").arg(shown));
        if (got == 0)
            return bytes;
        bytes.append(chunk, got);
        // Tested after each chunk, so endless input is given up with at most 4096 + 512 bytes
        // held.
        if (bytes.size() > maximumBytes)
            throw AppError(
                QStringLiteral("%1 zawiera więcej niż %2 bajtów, więc nie jest hasłem.").arg(shown).arg(maximumBytes));
    }
}

QByteArray checked(const QByteArray& password, const QString& shown) {
    if (password.isEmpty())
        throw AppError(QStringLiteral("%1 nie zawiera hasła.").arg(shown));
    if (const QString weak = weakness(password); !weak.isEmpty())
        throw AppError(QStringLiteral("Hasło z %1 nie nadaje się do szyfrowania kopii: %2").arg(shown, weak));
    return password;
}

}  // namespace

QString weakness(const QByteArray& password) {
    // Counts UTF-16 units, not bytes: "ł" is two bytes in UTF-8 but counts once.
    if (QString::fromUtf8(password).size() < minimumLength)
        return QStringLiteral("hasło musi mieć co najmniej %1 znaków.").arg(minimumLength);
    return {};
}

QByteArray fromFile(const QString& path) {
    const QString shown = QStringLiteral("pliku %1").arg(QDir::toNativeSeparators(path));
    // O_NOFOLLOW makes the open fail when the path itself is a link, and O_NONBLOCK keeps it from
    // waiting for a writer when the path is a named pipe.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        throw AppError(QStringLiteral("Nie można otworzyć pliku z hasłem %1.").arg(QDir::toNativeSeparators(path)));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Asks about the open descriptor, not the path, so the file checked is the one read even if
    // the path is replaced meanwhile.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw AppError(QStringLiteral("%1 nie jest zwykłym plikiem z hasłem.").arg(QDir::toNativeSeparators(path)));
    // A password others can read or change is no secret; ssh refuses such keys too.
    if (info.st_uid != ::geteuid() || (info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        throw AppError(QStringLiteral("Plik z hasłem %1 musi należeć do Ciebie i nie może być dostępny dla innych "
                                      "(chmod 600 %1).")
                           .arg(QDir::toNativeSeparators(path)));
    return checked(firstLine(readAll(fd, shown)), shown);
}

QByteArray fromDescriptor(int fd) {
    const QString shown = QStringLiteral("deskryptora %1").arg(fd);
    if (fd < 0 || ::fcntl(fd, F_GETFD) < 0)
        throw AppError(
            QStringLiteral("Deskryptor %1 nie jest otwarty, więc nie da się z niego odczytać hasła.").arg(fd));
    return checked(firstLine(readAll(fd, shown)), shown);
}

}  // namespace passwordsource
