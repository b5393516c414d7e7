/*
 * Puts the record writer and the readers in front of things that can go wrong on a real system:
 * odd entries in the file's place, a full disk, a read-only folder and a process killed in the
 * middle of a save. The write tests share one pattern: an old record is put down first, the fault
 * is set up, a write is tried, and then the old record must still be whole. The kill test runs the
 * save_loop program from the folder of this executable, so that must be built as well.
 */
#include "refusedreads.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/recordfile.h"
#include "tests/support/programfolder.h"
#include "tests/support/smalldisk.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#include <cstring>
#include <functional>

namespace {

// The test of the linked folder reads the first three bytes and expects "old", so the beginning
// matters.
const QByteArray oldRecord("old record, whole");

// An unreadable file gives a text that no test writes, so it cannot pass for a record or for an
// empty file.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// What stands where the file is to be written, set up before the write.
struct Fault {
    const char* name;
    // Runs after the old record is written, and may change its mode or replace it with something
    // else.
    std::function<void(const QString& folder, const QString& file)> plant;
    int code;
};

}  // namespace

TEST(WriteFaults, EveryFaultKeepsWhatWasThereAndNamesTheCause) {
    // A rename could replace each of these but the folder, since it asks for permission on the
    // folder and not on the file. The write must therefore look at the entry itself and refuse it.
    const Fault faults[] = {
        {"read-only file", [](const QString&, const QString& file) { ::chmod(QFile::encodeName(file), 0444); },
         IoError::AccessDenied},
        {"folder in place",
         [](const QString&, const QString& file) {
             QFile::remove(file);
             QDir().mkdir(file);
         },
         IoError::AccessDenied},
        {"FIFO in place",
         [](const QString&, const QString& file) {
             QFile::remove(file);
             ::mkfifo(QFile::encodeName(file), 0666);
         },
         IoError::AccessDenied},
        {"link in place",
         [](const QString& folder, const QString& file) {
             QFile::remove(file);
             QFile::link(folder + "/target", file);
         },
         IoError::AccessDenied},
        {"dangling link in place",
         [](const QString& folder, const QString& file) {
             QFile::remove(file);
             QFile::link(folder + "/nowhere", file);
         },
         IoError::AccessDenied},
    };
    for (const Fault& fault : faults) {
        SCOPED_TRACE(fault.name);
        // A new folder for each fault, so one planted entry cannot affect the next case.
        ProgramFolder folder{QStringList{}};
        folder.write("target", oldRecord);
        folder.write("r.dat", oldRecord);
        const QString file = folder.file("r.dat");
        fault.plant(folder.path(), file);
        try {
            recordfile::write(file, QByteArray("new"));
            ADD_FAILURE() << "the write went through";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), fault.code);
            EXPECT_EQ(error.path(), file);
        }
        // A write that followed the link would have changed this file.
        EXPECT_EQ(contents(folder.path() + "/target"), oldRecord);
        // Only a plain file is read back. A FIFO has no writer, so opening it for reading would
        // wait for ever, and isFile follows links, hence the second check.
        if (QFileInfo(file).isFile() && !QFileInfo(file).isSymLink()) {
            EXPECT_EQ(contents(file), oldRecord);
        }
        // Writing through the dangling link would have created its target.
        EXPECT_FALSE(QFileInfo::exists(folder.path() + "/nowhere"));
        // The two lists differ only in hidden files, and no test entry has a hidden name, so a
        // difference means a hidden temporary file.
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::System).size(),
                  QDir(folder.path()).entryList(QDir::Files | QDir::System).size())
            << "a temporary file was left behind";
    }
}

namespace {

// Binds a local socket at `path`; the socket is closed, its entry stays.
void makeSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Zeroed, so the path copied in below is followed by a zero byte.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    // A socket address holds only a short path, about a hundred bytes. Strictly less leaves room
    // for the closing zero, and a long temporary folder name fails here instead of overrunning the
    // array.
    ASSERT_LT(static_cast<size_t>(name.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
    // Binding creates the entry in the folder, and closing the socket does not remove it.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
}

}  // namespace

TEST(WriteFaults, ReadersRefuseWhatIsNotAPlainFileWithoutWaiting) {
    ProgramFolder folder{QStringList{}};
    folder.write("target", oldRecord);
    QFile::link(folder.file("target"), folder.file("link.dat"));
    QFile::link(folder.file("nowhere"), folder.file("dangling.dat"));
    QFile::link("/dev/null", folder.file("null.dat"));
    ::mkfifo(QFile::encodeName(folder.file("fifo.dat")), 0666);  // no writer: opening it plainly would wait
    makeSocket(folder.file("socket.dat"));
    QDir().mkdir(folder.file("dir.dat"));
    // A link is refused as a link, whether it leads to a plain file, a device or nothing. The
    // device itself is tried by its own path.
    const std::pair<QString, QString> entries[] = {
        {folder.file("link.dat"), QStringLiteral("dowiązanie symboliczne")},
        {folder.file("dangling.dat"), QStringLiteral("dowiązanie symboliczne")},
        {folder.file("null.dat"), QStringLiteral("dowiązanie symboliczne")},
        {"/dev/null", QStringLiteral("urządzenie")},
        {folder.file("fifo.dat"), QStringLiteral("kolejka FIFO")},
        {folder.file("socket.dat"), QStringLiteral("gniazdo")},
        {folder.file("dir.dat"), QStringLiteral("W miejscu pliku jest folder.")},
    };
    for (const auto& [path, kind] : entries) {
        SCOPED_TRACE(path.toStdString());
        expectReadersRefuse(path, kind);
    }
    // A folder reached through a link is the user's own choice.
    QDir().mkdir(folder.file("real"));
    folder.write("real/r.dat", oldRecord);
    QFile::link(folder.file("real"), folder.file("linked"));
    // Only the last part of the path must not be a link; the folders before it may be, for reading
    // and for writing.
    EXPECT_EQ(recordfile::read(folder.file("linked/r.dat"), 3), QByteArray("old"));
    recordfile::write(folder.file("linked/r.dat"), "new");
    EXPECT_EQ(folder.read("real/r.dat"), QByteArray("new"));
}

TEST(WriteFaults, AFullDiskKeepsTheOldFileAndSaysSo) {
    ProgramFolder folder({"disk"});
    SmallDisk disk(folder.file("disk"));
    if (!disk.mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    const QString file = folder.file("disk/r.dat");
    recordfile::write(file, oldRecord);
    // The old record has to be on the disk first, as there is no room for it afterwards.
    disk.fill();
    // Small enough to sit in a write buffer, large enough to need a block.
    for (const QByteArray& record : {QByteArray(76, 'n'), QByteArray(100000, 'n')}) {
        try {
            recordfile::write(file, record);
            ADD_FAILURE() << "reported as saved";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), IoError::DiskWrite);
            EXPECT_TRUE(error.text().contains(QStringLiteral("Brak miejsca")));
        }
        // Checked after each size, so a failed save may neither shorten the old record nor remove
        // it.
        EXPECT_EQ(contents(file), oldRecord);
    }
}

TEST(WriteFaults, AReadOnlyFolderNamesAnAccessErrorEvenForANewFile) {
    ProgramFolder folder({"disk"});
    SmallDisk disk(folder.file("disk"));
    // Saved while the folder can still be written, so there is an old record to keep.
    recordfile::write(folder.file("disk/r.dat"), oldRecord);
    if (disk.mounted())
        disk.makeReadOnly();
    else
        QFile::setPermissions(folder.file("disk"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // One name exists and one does not. The new one must give the access error too, not an error
    // about a missing file.
    for (const char* name : {"disk/r.dat", "disk/new.dat"}) {
        SCOPED_TRACE(name);
        try {
            recordfile::write(folder.file(name), QByteArray("new"));
            ADD_FAILURE() << "written";
        } catch (const IoError& error) {
            EXPECT_EQ(error.code(), IoError::AccessDenied);
        }
    }
    EXPECT_EQ(contents(folder.file("disk/r.dat")), oldRecord);
    // Gives the folder its write permission back, borrowed from the folder above it, so that its
    // contents can be deleted.
    QFile::setPermissions(folder.file("disk"), QFile::permissions(folder.path()));
}

TEST(WriteFaults, AKilledSaveLeavesOneWholeVersion) {
    ProgramFolder folder{QStringList{}};
    const QString file = folder.file("r.dat");
    // These must stay equal to the two records in save_loop, byte for byte, or a whole save would
    // count as a broken one. The different lengths and letters make a mixture of the two show.
    const QByteArray first(5000, 'a');
    const QByteArray second(70000, 'b');
    recordfile::write(file, first);
    for (int round = 0; round < 10; ++round) {
        QProcess saver;
        saver.start(QCoreApplication::applicationDirPath() + "/save_loop", {file});
        ASSERT_TRUE(saver.waitForStarted());
        // save_loop prints its word after the first finished save, so from here on the kill falls
        // among repeated saves and not in the program's start.
        ASSERT_TRUE(saver.waitForReadyRead(10000)) << "the save loop never saved";
        // The wait grows from 5 to 68 ms over the ten rounds, so the kill lands at different
        // points of a save. SIGKILL cannot be caught, so the saver gets no chance to tidy up.
        QThread::msleep(5 + 7 * round);
        ::kill(static_cast<pid_t>(saver.processId()), SIGKILL);
        // The file is read only once the process is gone; until then it could still be replacing
        // it.
        saver.waitForFinished();
        const QByteArray now = contents(file);
        // Either record will do, since the kill may come before or after a rename; what may not
        // appear is a part of one or an empty file.
        EXPECT_TRUE(now == first || now == second) << "round " << round << ": " << now.size() << " bytes";
    }
}
