/*
 * Tests where the archiver takes a password from and what it does with it. The first two tests
 * call passwordsource directly with files and descriptors; the last runs the real program through
 * a shell and opens the resulting copies with the same password. A source that breaks the rules
 * has to end in an error, not in an unencrypted copy.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/copyreader.h"
#include "archiwizator/model/passwordsource.h"
#include "shared/model/core/apperror.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray password = "Haslo-do-kopii-2026";

QString passwordFile(const QTemporaryDir& folder, const QByteArray& content, mode_t mode) {
    const QString path = folder.filePath("haslo.txt");
    // The path is reused, and a file left with mode 0400 could not be opened for writing by an
    // ordinary user.
    QFile::remove(path);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Set explicitly because the mode of a new file depends on the umask.
    EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
    return path;
}

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// The real program through the shell, as a scheduler's job runs it; `input` goes to
// its standard input.
Outcome shell(const QString& folder, const QString& command, const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With no display named, the command has to work without a screen, as it must under a
    // scheduler.
    environment.remove("DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    // Passed as a variable so that commands can quote it and spaces in the path do not split it.
    environment.insert("ARCHIWIZATOR", ARCHIWIZATOR_PROGRAM);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start("sh", {"-c", command});
    process.write(input);
    // Gives the program an end of input; otherwise reading to the end would wait until the
    // timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(PasswordSource, AFileIsTakenOnlyWhenItIsTheUsersOwnAndPrivate) {
    QTemporaryDir folder;
    struct Case {
        const char* what;
        QByteArray content;
        mode_t mode;
        QByteArray taken;  // empty: refused
    };
    // Only the first line counts, without its CR LF, so the text after it is ignored. Mode 0602
    // lets others write but not read, and is refused all the same: whoever can write the file can
    // choose the password.
    const Case cases[] = {
        {"0600 with a line end", password + "\n", 0600, password},
        {"0400 with CR LF", password + "\r\nnext line\n", 0400, password},
        {"readable by all", password, 0644, {}},
        {"readable by the group", password, 0640, {}},
        {"writable by others", password, 0602, {}},
        {"empty", "", 0600, {}},
        {"too short", "krotkie\n", 0600, {}},
        {"far too long", QByteArray(10000, 'x'), 0600, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = passwordFile(folder, c.content, c.mode);
        if (c.taken.isEmpty())
            EXPECT_THROW(passwordsource::fromFile(path), AppError);
        else
            EXPECT_EQ(passwordsource::fromFile(path), c.taken);
    }
    // The target would be accepted by itself, so the refusal below is due to the link alone.
    const QString target = passwordFile(folder, password, 0600);
    const QString link = folder.filePath("dowiazanie");
    ASSERT_TRUE(QFile::link(target, link));
    EXPECT_THROW(passwordsource::fromFile(link), AppError) << "a link may point anywhere";
    const QString fifo = folder.filePath("kolejka");
    // Mode 0600 rules out permissions as the reason for refusing. Opening a FIFO for reading
    // normally waits for a writer, and here none ever comes.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(passwordsource::fromFile(fifo), AppError) << "a FIFO would block";
    EXPECT_THROW(passwordsource::fromFile(folder.filePath("brak")), AppError);
}

TEST(PasswordSource, ADescriptorIsReadToItsEnd) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // The few bytes fit in the pipe's buffer, so the write does not block although nobody is
    // reading yet. The writing end is closed next, because a reader sees the end only when no
    // writer is left.
    ASSERT_EQ(::write(pipe[1], password.constData(), password.size()), password.size());
    ::close(pipe[1]);
    EXPECT_EQ(passwordsource::fromDescriptor(pipe[0]), password);
    ::close(pipe[0]);
    // The number now refers to no open descriptor, which must be an error and not an empty
    // password.
    EXPECT_THROW(passwordsource::fromDescriptor(pipe[0]), AppError) << "closed";
    EXPECT_THROW(passwordsource::fromDescriptor(-1), AppError);
}

TEST(CreateCommand, EncryptsWithAPasswordFromAPrivateFileOrAPipeAndNeverFromAnArgument) {
    ArchiverFixture f;
    f.write("Dyplomy/Jan Kowalski.dyp", "diploma");
    QTemporaryDir secrets;

    const QString open = passwordFile(secrets, password, 0644);
    // The target ../pendrive is relative to the program folder, where the shell starts, and leads
    // to the fixture's stick.
    Outcome refused = shell(f.program(), "\"$ARCHIWIZATOR\" --create ../pendrive --password-file '" + open + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("chmod 600")) << refused.err.toStdString();
    EXPECT_TRUE(entriesIn(f.stick()).isEmpty());

    const QString private_ = passwordFile(secrets, password + "\n", 0600);
    const Outcome fromFile =
        shell(f.program(), "\"$ARCHIWIZATOR\" --create ../pendrive --password-file '" + private_ + "'");
    ASSERT_EQ(fromFile.exitCode, 0) << fromFile.err.toStdString();
    EXPECT_TRUE(isEncryptedCopy(fromFile.out.trimmed()));
    EXPECT_TRUE(opensCopy(fromFile.out.trimmed(), password));

    // The shell's 3<&0 makes descriptor 3 a duplicate of standard input. The password is sent with
    // a line end, yet the copy opens without it, so the line end is not part of the password.
    const Outcome fromPipe =
        shell(f.program(), "\"$ARCHIWIZATOR\" --create ../pendrive --password-fd 3 3<&0", password + "\n");
    ASSERT_EQ(fromPipe.exitCode, 0) << fromPipe.err.toStdString();
    // The second copy must get a name of its own instead of replacing the first.
    EXPECT_NE(fromPipe.out.trimmed(), fromFile.out.trimmed());
    EXPECT_TRUE(opensCopy(fromPipe.out.trimmed(), password));
    EXPECT_EQ(inspectArchive(fromPipe.out.trimmed(), f.config(), {}, Inspection::ForRestore, password).files, 1);

    // Arguments are visible in the process list, so a password given there is rejected as wrong
    // usage. Such errors exit with 2, while a refused password file exits with 1.
    for (const QString& arguments : {QString("--password '%1'").arg(QString::fromUtf8(password)),
                                     QString("--password-fd"), QString("--password-fd x")}) {
        const Outcome wrong = shell(f.program(), "\"$ARCHIWIZATOR\" --create ../pendrive " + arguments);
        EXPECT_EQ(wrong.exitCode, 2) << arguments.toStdString();
        EXPECT_TRUE(wrong.err.contains("Użycie")) << wrong.err.toStdString();
    }
    const auto copies = ArchiveRegister(f.program()).copies();
    // Five runs, but only the two that made a copy left a line in the register.
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_TRUE(copies[0].encrypted && copies[1].encrypted);
}
