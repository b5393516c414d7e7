// What the file code asks of the system, seen from inside: this executable defines
// fsync, rename and lstat itself, so the file code calls these first; they note the
// call, or bend the answer, and pass it on to the C library.
#include "refusedreads.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/recordfile.h"
#include "tests/support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

namespace {

struct Call {
    bool sync;     // else a rename
    QString path;  // what was synced, or renamed from
    QString to;
};

std::vector<Call> calls;
bool syncFails = false;
QByteArray seenAsPlainFile;  // lstat calls this entry a plain file, whatever stands there

QString openedPath(int fd) {
    char target[PATH_MAX];
    const ssize_t size =
        ::readlink(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData(), target, sizeof target);
    return size > 0 ? QFile::decodeName(QByteArray(target, static_cast<int>(size))) : QString();
}

// The path as /proc names an open file: with the folder's links resolved.
QString canonical(const QString& path) {
    const QFileInfo info(path);
    return QFileInfo(info.absolutePath()).canonicalFilePath() + QLatin1Char('/') + info.fileName();
}

template <typename Function>
Function next(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    calls.push_back({true, openedPath(fd), {}});
    if (syncFails) {
        errno = EIO;
        return -1;
    }
    static const auto real = next<int (*)(int)>("fsync");
    return real(fd);
}

extern "C" int rename(const char* from, const char* to) noexcept {
    calls.push_back({false, canonical(QFile::decodeName(from)), canonical(QFile::decodeName(to))});
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    return real(from, to);
}

extern "C" int lstat(const char* path, struct stat* entry) noexcept {
    static const auto real = next<int (*)(const char*, struct stat*)>("lstat");
    const int result = real(path, entry);
    if (result == 0 && path == seenAsPlainFile)
        entry->st_mode = (entry->st_mode & ~S_IFMT) | S_IFREG;
    return result;
}

TEST(SaveOrder, TheDataIsOnTheDiskBeforeTheNamePointsAtItAndTheNameAfter) {
    ProgramFolder folder{QStringList{}};
    const QString path = folder.file("r.dat");
    const QString target = canonical(path);
    const QString folderPath = QFileInfo(folder.path()).canonicalFilePath();
    for (const char* save : {"a new file", "over the old one"}) {
        SCOPED_TRACE(save);
        calls.clear();
        recordfile::write(path, QByteArray(5000, 'r'));
        const auto renamed =
            std::find_if(calls.begin(), calls.end(), [&](const Call& call) { return !call.sync && call.to == target; });
        ASSERT_NE(renamed, calls.end()) << "the file was not renamed into place";
        const QString temporary = renamed->path;
        EXPECT_NE(temporary, target);
        EXPECT_TRUE(std::any_of(calls.begin(), renamed, [&](const Call& call) {
            return call.sync && call.path == temporary;
        })) << "the new data was not synced before the rename";
        EXPECT_TRUE(std::any_of(renamed, calls.end(), [&](const Call& call) {
            return call.sync && call.path == folderPath;
        })) << "the folder holding the new name was not synced";
    }
}

TEST(SaveOrder, ASyncThatFailsKeepsTheOldFileAndLeavesNothingBeside) {
    ProgramFolder folder{QStringList{}};
    const QString path = folder.file("r.dat");
    recordfile::write(path, "old");
    syncFails = true;
    try {
        recordfile::write(path, "new");
        ADD_FAILURE() << "reported as saved";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), IoError::DiskWrite);
    }
    syncFails = false;
    EXPECT_EQ(folder.read("r.dat"), QByteArray("old"));
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"r.dat"});
}

// Another program may put something else in the file's place between the look and
// the open: what was opened is refused all the same, and a FIFO without a writer
// does not hold the reader up.
TEST(Reader, AnEntrySwappedAfterTheLookIsStillRefused) {
    ::alarm(20);  // a reader stuck on the FIFO ends the run instead of hanging it
    ProgramFolder folder{QStringList{}};
    folder.write("target", "plain");
    QFile::link(folder.file("target"), folder.file("link.dat"));
    ::mkfifo(QFile::encodeName(folder.file("fifo.dat")).constData(), 0666);
    QDir().mkdir(folder.file("dir.dat"));
    const std::pair<QString, QString> entries[] = {
        {folder.file("link.dat"), QStringLiteral("dowiązanie symboliczne")},
        {folder.file("fifo.dat"), QStringLiteral("kolejka FIFO")},
        {folder.file("dir.dat"), QStringLiteral("W miejscu pliku jest folder.")},
        {"/dev/null", QStringLiteral("urządzenie")},
    };
    for (const auto& [path, kind] : entries) {
        SCOPED_TRACE(path.toStdString());
        seenAsPlainFile = QFile::encodeName(path);
        expectReadersRefuse(path, kind);
    }
    seenAsPlainFile.clear();
    ::alarm(0);
}
