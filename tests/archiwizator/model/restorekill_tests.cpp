#include "archiverfixture.h"

#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/restorejournal.h"
#include "shared/model/files/staletemporaries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int fileCount = 2000;

QString name(int i) {
    return QStringLiteral("%1/klasa %2/%3.dat").arg(i % 2 ? "Dyplomy" : "Notatki").arg(i % 30).arg(i);
}

void fill(const ArchiverFixture& f, const char* state) {
    for (int i = 0; i < fileCount; ++i)
        f.write(name(i), QByteArray(state) + QByteArray::number(i));
}

// The user's data, and whether any temporary file of a restore lies among it.
std::map<QString, QByteArray> data(const ArchiverFixture& f, bool& leftovers) {
    std::map<QString, QByteArray> files;
    leftovers = false;
    for (const QString& folder : {QStringLiteral("Dyplomy"), QStringLiteral("Notatki")})
        for (const auto& [relative, bytes] : snapshot(f.file(folder))) {
            leftovers = leftovers || staletemporaries::isTemporary(QFileInfo(relative).fileName());
            files[folder + "/" + relative] = bytes;
        }
    return files;
}

// How many of the files hold the new state.
int newFiles(const ArchiverFixture& f) {
    int count = 0;
    for (int i = 0; i < fileCount; ++i)
        count += f.read(name(i)).startsWith("new");
    return count;
}

// The helper run to its end, and how many progress reports and undoing steps it met.
struct Counts {
    int reports = 0;
    int undoing = 0;
};

Counts runToEnd(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(60000));
    const QString said = QString::fromUtf8(process.readAllStandardError());
    const QRegularExpression reports("progress reports: (\\d+)");
    const QRegularExpression undoing("steps after the failed rename: (\\d+)");
    return {reports.match(said).captured(1).toInt(), undoing.match(said).captured(1).toInt()};
}

void killedRun(const ArchiverFixture& f, const QString& archive, const QStringList& mode) {
    QProcess process;
    process.start(ARCHIWIZATOR_RESTORE_HELPER, QStringList{f.program(), archive} + mode);
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitStatus(), QProcess::CrashExit)
        << "not killed: " << process.readAllStandardError().toStdString();
}

// A class of diplomas the copy replaces, a folder it adds files to, a folder and an
// empty folder it makes.
void fillForRollBack(const ArchiverFixture& f, const char* state) {
    for (int i = 0; i < 40; ++i)
        f.write(QString("Dyplomy/a/x%1.dyp").arg(i, 2, 10, QChar('0')), QByteArray(state) + QByteArray::number(i));
    f.write("Dyplomy/b/stary.dyp", state);
}

void addForRollBack(const ArchiverFixture& f) {
    for (int i = 0; i < 10; ++i) {
        f.write(QString("Dyplomy/b/y%1.dyp").arg(i), "added");
        f.write(QString("Dyplomy/c nowa klasa ź/z%1.dyp").arg(i), "added");
    }
    QDir(f.program()).mkpath("Dyplomy/d pusty");
}

// Beside the program folder only the safety copies a restore may leave.
QStringList strayBeside(const ArchiverFixture& f) {
    QStringList stray;
    for (const QString& name : entriesIn(f.outside()))
        if (name != QFileInfo(f.program()).fileName() && name != QFileInfo(f.stick()).fileName() &&
            !name.startsWith("kopia-laurex-przed-przywroceniem-"))
            stray << name;
    return stray;
}

// Files on /dev/shm, where thousands of synced files take no time, when there is one.
class FastTemporaryFolder {
public:
    FastTemporaryFolder() : saved_(qgetenv("TMPDIR")) {
        if (QFileInfo("/dev/shm").isWritable())
            qputenv("TMPDIR", "/dev/shm");
        else
            std::cerr << "NOTE: no /dev/shm, the kill test runs on the slower temporary folder\n";
    }
    ~FastTemporaryFolder() {
        if (saved_.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", saved_);
    }

private:
    QByteArray saved_;
};

// Every case runs on a plain and on an encrypted copy; the helper finds the password
// of the encrypted one in its environment.
class RestoreKill : public ::testing::TestWithParam<bool> {
protected:
    RestoreKill() {
        if (GetParam())
            qputenv("ARCHIWIZATOR_TEST_PASSWORD", password);
    }
    ~RestoreKill() override { qunsetenv("ARCHIWIZATOR_TEST_PASSWORD"); }

    QString copyOf(const ArchiverFixture& f) const {
        return makeCopy(f.config(), f.stick(), ArchiverFixture::when, {}, GetParam() ? password : QByteArray()).path;
    }

    static inline const QByteArray password = "Haslo-kopii-do-testu";
};

}  // namespace

INSTANTIATE_TEST_SUITE_P(PlainAndEncrypted, RestoreKill, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Encrypted" : "Plain"; });

TEST_P(RestoreKill, AKilledRestoreIsCompletedOrUndoneAtTheNextStartNeverMixed) {
    const FastTemporaryFolder fast;
    ArchiverFixture f;
    fill(f, "new");
    const QString archive = copyOf(f);
    bool leftovers = false;
    const auto fresh = data(f, leftovers);
    fill(f, "old");
    const auto old = data(f, leftovers);

    // Killed before the first, in the middle of and before the last rename; once a
    // staged file goes missing meanwhile, so the restore cannot be completed.
    const int missing = fileCount / 2;
    for (const int kill : {1, 2, fileCount / 3, missing, fileCount - 1, fileCount}) {
        SCOPED_TRACE(kill);
        fill(f, "old");
        killedRun(f, archive, {"rename", QString::number(kill)});
        EXPECT_EQ(newFiles(f), kill - 1);
        if (kill == missing)
            for (QDirIterator it(f.program(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();)
                if (QFileInfo(it.next()).fileName().startsWith(".archiwizator-")) {
                    QFile::remove(it.filePath());
                    break;
                }

        const QString said = restorejournal::finishUnfinished(f.program());  // what every start runs
        const auto after = data(f, leftovers);
        EXPECT_FALSE(leftovers);
        EXPECT_FALSE(QFileInfo::exists(f.file("archiwizator_przywracanie.dat")));
        if (kill == missing) {
            EXPECT_TRUE(sameFiles(old, after)) << "undone from the safety copy";
            EXPECT_TRUE(said.contains("Przywrócono stan danych sprzed niego")) << said.toStdString();
        } else {
            EXPECT_TRUE(sameFiles(fresh, after)) << "completed";
            EXPECT_TRUE(said.contains("Dokończono")) << said.toStdString();
        }
    }
}

TEST_P(RestoreKill, ARollBackKilledAtAnyStepIsFinishedBackToTheOldStateExactly) {
    ArchiverFixture f;
    fillForRollBack(f, "new");
    addForRollBack(f);
    const auto fresh = dataFolders(f);
    const QString archive = copyOf(f);
    const auto oldState = [&] {
        QDir(f.file("Dyplomy")).removeRecursively();
        fillForRollBack(f, "old");
    };
    oldState();
    const auto old = dataFolders(f);
    // The 41 files of a and b are renamed first; then the 45th rename, of a new file
    // in b, meets a folder that appeared meanwhile.
    const QStringList rollBack{"rollback", "45"};
    const QString obstacle = f.file("Dyplomy/b/y3.dyp");

    QProcess whole;
    whole.start(ARCHIWIZATOR_RESTORE_HELPER, QStringList{f.program(), archive} + rollBack + QStringList{"0"});
    const int steps = runToEnd(whole).undoing;
    EXPECT_EQ(whole.exitCode(), 1);
    QDir().rmdir(obstacle);
    EXPECT_TRUE(sameFiles(old, dataFolders(f))) << "a roll-back leaves nothing of the restore, its folders neither";
    ASSERT_GT(steps, 60) << "41 files put back, 3 added and 17 staged removed, 2 folders";

    // Killed at the first step the journal still goes forward, and by the next start
    // the folder in the way is gone: the restore is completed. Killed later it goes
    // back, and is finished back.
    for (const int kill : {1, 2, 5, 30, steps - 20, steps - 4, steps - 1, steps}) {
        SCOPED_TRACE(kill);
        oldState();
        killedRun(f, archive, rollBack + QStringList{QString::number(kill)});
        ASSERT_TRUE(QDir().rmdir(obstacle));
        const bool journalLeft = QFileInfo::exists(f.file("archiwizator_przywracanie.dat"));
        const QString said = restorejournal::finishUnfinished(f.program());  // what every start runs
        EXPECT_TRUE(sameFiles(kill == 1 ? fresh : old, dataFolders(f)));
        if (journalLeft)
            EXPECT_TRUE(said.contains(kill == 1 ? "wszystkie pliki z kopii" : "tan danych sprzed"))
                << said.toStdString();
    }
}

TEST_P(RestoreKill, WhatARestoreKilledBeforeItsRenamesLeftIsGoneAtTheNextStart) {
    ArchiverFixture f;
    fillForRollBack(f, "new");
    addForRollBack(f);
    const QString archive = copyOf(f);
    QDir(f.file("Dyplomy")).removeRecursively();
    fillForRollBack(f, "old");
    const auto old = dataFolders(f);

    // A restore run whole counts its reports: reading the copy, writing and reading
    // back the safety copy, then writing each file beside its place.
    QProcess whole;
    whole.start(ARCHIWIZATOR_RESTORE_HELPER, {f.program(), archive});
    const int reports = runToEnd(whole).reports;
    ASSERT_EQ(whole.exitCode(), 0);
    ASSERT_GT(reports, 150);

    for (const double share : {0.1, 0.3, 0.5, 0.7, 0.9, 1.0}) {
        const int kill = std::max(1, int(reports * share));
        SCOPED_TRACE(kill);
        QDir(f.file("Dyplomy")).removeRecursively();
        fillForRollBack(f, "old");
        killedRun(f, archive, {"progress", QString::number(kill)});
        restorejournal::finishUnfinished(f.program());
        EXPECT_TRUE(sameFiles(old, dataFolders(f))) << "staged files and the folders made for them are gone";
        EXPECT_EQ(strayBeside(f), QStringList()) << "a safety copy killed half written is gone";
        EXPECT_FALSE(QFileInfo::exists(f.file("archiwizator.lock"))) << "the lock of the killed restore is gone";
    }
}
