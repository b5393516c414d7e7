/*
 * Tests the file helpers against real folders: reading and replacing fixed-size records, creating
 * a file only where nothing stands, resolving paths without regard to case and turning a person's
 * name into a file name. The record tests save over an existing file and then look at its
 * contents, permissions, owner and neighbours, both after success and after failures brought about
 * by folder permissions or a file size limit. The path and name tests compare results with tables
 * of expected text. Process-wide settings such as the umask and the size limit are put back,
 * because later tests run in the same process.
 */
#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/files/safefilename.h"
#include "tests/support/programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <ios>

TEST(RecordFile, ReadsExactlyOneRecordAndRefusesShortFiles) {
    ProgramFolder folder{QStringList{}};
    folder.write("r.dat", QByteArray("0123456789"));
    EXPECT_EQ(recordfile::read(folder.file("r.dat"), 4), QByteArray("0123"));
    try {
        // The file holds 10 bytes, one fewer than asked for. The read has to throw rather than
        // return the 10.
        recordfile::read(folder.file("r.dat"), 11);
        FAIL() << "a short file must not read";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::DiskRead);
        EXPECT_TRUE(e.text().contains(QStringLiteral("100")));
    }
    try {
        recordfile::read(folder.file("missing.dat"), 1);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::FileNotFound);
    }
    try {
        // A missing folder is told apart from a missing file in a folder that exists, which gave
        // FileNotFound above.
        recordfile::read(folder.file("nofolder/x.dat"), 1);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::PathNotFound);
    }
}

TEST(RecordFile, WriteReplacesWholeAndAFailedWriteKeepsTheOldFile) {
    ProgramFolder folder({"sub"});
    const QString path = folder.file("sub/r.dat");
    recordfile::write(path, QByteArray("old record"));
    recordfile::write(path, QByteArray("new"));
    EXPECT_EQ(folder.read("sub/r.dat"), QByteArray("new"));

    // A save puts a new file in place by renaming, so it needs write permission on the folder and
    // not just on the file. The execute bit stays, since without it the old record could not be
    // reached for the check below.
    QFile::setPermissions(folder.file("sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Root passes over the mode bits, so the write would succeed and there would be no failure to
    // test.
    if (QFileInfo(folder.file("sub")).isWritable()) {
        GTEST_SKIP() << "running as a user who can write anywhere";
    }
    EXPECT_THROW(recordfile::write(path, QByteArray("lost?")), IoError);
    EXPECT_EQ(folder.read("sub/r.dat"), QByteArray("new"));
}

namespace {

struct stat entryOf(const QString& path) {
    // Zeroed, so if lstat fails the mode reads 0 and the comparisons fail instead of seeing
    // leftover memory.
    struct stat entry {};
    ::lstat(QFile::encodeName(path).constData(), &entry);
    return entry;
}

}  // namespace

TEST(RecordFile, ASaveKeepsThePermissionsTheFileHadAndANewFileGetsTheUsualOnes) {
    ProgramFolder folder{QStringList{}};
    const QString path = folder.file("r.dat");
    const mode_t previousMask = ::umask(027);
    recordfile::write(path, "first");
    // 0666 with the bits of 027 taken away is 0640.
    EXPECT_EQ(entryOf(path).st_mode & 07777, 0640u);
    // Each differs from what the mask would give a new file.
    for (const mode_t mode : {0600u, 0604u, 0664u, 0666u, 0751u}) {
        ::chmod(QFile::encodeName(path).constData(), mode);
        // A save that left its replacement with the default mode would give 0640 here, which is
        // none of the modes in the list.
        recordfile::write(path, "again");
        EXPECT_EQ(entryOf(path).st_mode & 07777, mode) << std::oct << mode;
    }
    ::umask(previousMask);
}

TEST(RecordFile, RootSavingAUsersFileLeavesItToThatUser) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "SKIPPED: only root can save a file another user owns";
    ProgramFolder folder{QStringList{}};
    const QString path = folder.file("r.dat");
    recordfile::write(path, "first");
    // Any id other than root's 0 would do; the file now belongs to someone other than the process
    // that saves it.
    ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
    recordfile::write(path, "again");
    // A file put in place by rename belongs to whoever created it, here root, unless the save
    // hands it over to the old owner and group.
    EXPECT_EQ(entryOf(path).st_uid, 65534u);
    EXPECT_EQ(entryOf(path).st_gid, 65534u);
}

namespace {

// Caps the size of any file this process writes; root is held to it too. Writing
// past it fails with EFBIG instead of the signal that would end the test.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &previous_);
        // Ignored before the limit is lowered, so there is no moment at which a write could end
        // the process.
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit capped = previous_;
        // Only the soft limit is lowered. The hard limit stays as it was, so the destructor can
        // raise the soft one again without being root.
        capped.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &capped);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would restore the limit and the signal handler a second time, possibly while another
    // limit is in force.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

}  // namespace

// writeNew answers true when it created the file and false when the name is taken, be it by a file
// or a folder. Other failures, such as a missing parent folder, throw.
TEST(RecordFile, WriteNewNeverReplacesAnEntryAndLeavesNothingBeside) {
    QTemporaryDir dir;
    const QString path = dir.filePath("BDR_0002.png");
    EXPECT_TRUE(recordfile::writeNew(path, QByteArray("nowy")));
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "nowy");
    EXPECT_FALSE(recordfile::writeNew(path, QByteArray("drugi")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_FALSE(recordfile::writeNew(dir.filePath("folder"), QByteArray("x")));
    // The first readAll left the position at the end, so without this the second would return
    // nothing.
    ASSERT_TRUE(written.seek(0));
    EXPECT_EQ(written.readAll(), "nowy");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"BDR_0002.png", "folder"}));
    EXPECT_THROW(recordfile::writeNew(dir.filePath("brak/plik"), QByteArray("x")), IoError);
}

TEST(RecordFile, AWriteThatFailsForAnyUserKeepsTheOldFileAndLeavesNothingBeside) {
    // A font record fits Qt's write buffer, a topic table does not: both ways out.
    for (const int size : {76, 106212}) {
        SCOPED_TRACE(testing::Message() << size << " bytes");
        ProgramFolder folder({"sub"});
        const QString path = folder.file("sub/r.dat");
        const QByteArray old(3000, 'o');
        // Written before the limit is set, since its 3000 bytes would themselves break the limit
        // of 16.
        recordfile::write(path, old);
        {
            // Lives only in this block: the checks and the second write below run with the old
            // limit back in force.
            const FileSizeLimit limit(16);
            EXPECT_THROW(recordfile::write(path, QByteArray(size, 'n')), IoError);
        }
        EXPECT_EQ(folder.read("sub/r.dat"), old);
        EXPECT_EQ(QDir(folder.file("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"r.dat"});

        recordfile::write(path, QByteArray(size, 'n'));  // the limit gone, the same write goes through
        EXPECT_EQ(folder.read("sub/r.dat"), QByteArray(size, 'n'));
    }
}

TEST(ProgramPath, MatchesEveryComponentWithoutRegardToCase) {
    ProgramFolder folder({"Admini", "Wzory"});
    folder.write("Wzory/BDR_0001.wmf", "x");
    const QString base = folder.path();
    // historia.dat does not exist, so its name is kept as written while the folder before it is
    // matched. Backslashes and slashes both separate, and a leading one still means below the
    // base.
    EXPECT_EQ(programpath::resolve(base, "\\Admini\\historia.dat"), base + "/Admini/historia.dat");
    EXPECT_EQ(programpath::resolve(base, "/Admini/historia.dat"), base + "/Admini/historia.dat");
    EXPECT_EQ(programpath::resolve(base, "ADMINI\\data_ar.dat"), base + "/Admini/data_ar.dat");
    EXPECT_EQ(programpath::resolve(base, "\\Wzory\\BDR_0001.WMF"), base + "/Wzory/BDR_0001.wmf");
    // Nothing matches NOWY, so the path comes back as spelled, ready for creating the entry.
    EXPECT_EQ(programpath::resolve(base, "\\NOWY\\plik.dat"), base + "/NOWY/plik.dat");
    EXPECT_TRUE(programpath::exists(programpath::resolve(base, "wzory")));
    EXPECT_TRUE(programpath::exists(programpath::resolve(base, "\\WZORY\\bdr_0001.wmf")));
    EXPECT_FALSE(programpath::exists(programpath::resolve(base, "\\Wzory\\BDR_0002.wmf")));
}

TEST(SafeFileName, ANameBecomesAFileNameEveryFileSystemTakes) {
    struct Case {
        QString name, file;
    };
    // Each forbidden character or tab becomes one underscore, runs of spaces shrink to one, and
    // dots and spaces at the ends go. Names Windows keeps for devices get an underscore in front,
    // with an extension too, but CONRAD only begins like one. A name with nothing left takes the
    // fallback, and 300 letters are cut to 100. The emoji is dropped and the spaces around it
    // join: "Ala Kot".
    const Case cases[] = {
        {QStringLiteral("Zofia Żółkiewska"), QStringLiteral("Zofia Żółkiewska")},
        {"Jan/Kowalski: 3\\b?", "Jan_Kowalski_ 3_b_"},
        {"a<b>c\"d|e*f\tg", "a_b_c_d_e_f_g"},
        {"  Anna   Nowak.. ", "Anna Nowak"},
        {"..ukryty", "ukryty"},
        {"CON", "_CON"},
        {"lpt1.txt", "_lpt1.txt"},
        {"CONRAD", "CONRAD"},
        {"", "dyplom"},
        {"...", "dyplom"},
        {QString(300, u'ą'), QString(100, u'ą')},
        {QStringLiteral("Ala \U0001F600 Kot"), "Ala Kot"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeFileName(c.name, "dyplom"), c.file) << c.name.toStdString();
    // The name is trimmed away to nothing, and the fallback comes back unchanged.
    EXPECT_EQ(safeFileName(" . ", QStringLiteral("Moje zadania")), QStringLiteral("Moje zadania"));
}

TEST(SafeFileName, ACutNeverLeavesHalfACharacter) {
    const QString smile = QStringLiteral("\U0001F600");
    // Lengths count UTF-16 units, and the smile takes two of them. "ab" with the smile is 4 units:
    // a cut at 3 would split the pair, so only "ab" stays, while a cut at 4 keeps it all. In the
    // last case the smile fills units 100 and 101, so the cut at 100 falls back to 99.
    const struct {
        QString name;
        int length;
        QString cut;
    } cases[] = {
        {"abc", 5, "abc"},
        {"abcdef", 3, "abc"},
        {"ab" + smile, 3, "ab"},
        {"ab" + smile, 4, "ab" + smile},
        {"a" + smile + "b", 3, "a" + smile},
        {QString(99, u'ż') + smile + "x", 100, QString(99, u'ż')},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cutWhole(c.name, c.length), c.cut) << c.name.toStdString() << " at " << c.length;
}
