#include "archiverfixture.h"

#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/restorejournal.h"
#include "shared/model/files/staletemporaries.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>
#include <csignal>

#include <memory>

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

struct Restore {
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();

    Restore(const ArchiverFixture& f, const QString& archive) {
        process->start(ARCHIWIZATOR_RESTORE_HELPER, {f.program(), archive});
        EXPECT_TRUE(process->waitForStarted());
    }
};

// The rename phase begins when the journal appears and ends when it goes.
bool waitForJournal(const QString& journal, bool present, QProcess& process) {
    QElapsedTimer waited;
    waited.start();
    while (QFileInfo::exists(journal) != present) {
        if (process.state() == QProcess::NotRunning || waited.elapsed() > 60000)
            return false;
        QThread::usleep(50);
    }
    return true;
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

}  // namespace

TEST(RestoreKill, AKilledRestoreIsCompletedOrUndoneAtTheNextStartNeverMixed) {
    const FastTemporaryFolder fast;
    ArchiverFixture f;
    fill(f, "new");
    const QString archive = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {}).path;
    bool leftovers = false;
    const auto fresh = data(f, leftovers);
    fill(f, "old");
    const auto old = data(f, leftovers);
    const QString journal = f.file("archiwizator_przywracanie.dat");

    // One restore run whole, to learn how long its renames take.
    QElapsedTimer clock;
    {
        Restore run(f, archive);
        ASSERT_TRUE(waitForJournal(journal, true, *run.process)) << run.process->readAllStandardError().toStdString();
        clock.start();
        ASSERT_TRUE(waitForJournal(journal, false, *run.process));
        const qint64 renames = clock.nsecsElapsed();
        ASSERT_TRUE(run.process->waitForFinished(60000));
        ASSERT_EQ(run.process->exitCode(), 0) << run.process->readAllStandardError().toStdString();
        EXPECT_TRUE(sameFiles(fresh, data(f, leftovers)));
        clock.invalidate();
        std::cerr << "rename phase of " << fileCount << " files: " << renames / 1000 << " us\n";

        // Kills spread over the renames; a kill that fell before the first or after
        // the last rename corrects the estimate of how long they take, and counts
        // only as a check of the journal's other cases.
        const int wanted = 4;
        double phase = double(renames);
        int mixedWhenKilled = 0;
        int kills = 0;
        int undone = 0;
        while (mixedWhenKilled < wanted && kills < 14) {
            ++kills;
            SCOPED_TRACE(kills);
            fill(f, "old");
            Restore killed(f, archive);
            ASSERT_TRUE(waitForJournal(journal, true, *killed.process));
            QThread::usleep(unsigned(phase * (kills % 5 + 1) / 6 / 1000));
            ::kill(pid_t(killed.process->processId()), SIGKILL);
            ASSERT_TRUE(killed.process->waitForFinished(60000));
            const int put = newFiles(f);
            if (put == 0)
                phase *= 1.3;
            else if (put == fileCount)
                phase *= 0.7;
            else
                ++mixedWhenKilled;
            // Once, a staged file goes missing, so the restore cannot be completed.
            if (mixedWhenKilled == wanted / 2)
                for (QDirIterator it(f.program(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
                     it.hasNext();)
                    if (QFileInfo(it.next()).fileName().startsWith(".archiwizator-")) {
                        QFile::remove(it.filePath());
                        break;
                    }

            const QString said = restorejournal::finishUnfinished(f.program());  // what every start runs
            const auto after = data(f, leftovers);
            EXPECT_TRUE(after == old || after == fresh) << "killed after " << put << " files: the folder is mixed";
            EXPECT_FALSE(leftovers);
            EXPECT_FALSE(QFileInfo::exists(journal));
            if (put > 0 && put < fileCount)
                EXPECT_FALSE(said.isEmpty()) << "the next start says what it did";
            if (after == old && put > 0) {
                ++undone;
                EXPECT_TRUE(said.contains("Przywrócono stan danych sprzed niego")) << said.toStdString();
            }
        }
        EXPECT_GE(undone, 1) << "a restore missing a staged file is undone from the safety copy";
        std::cerr << mixedWhenKilled << " of " << kills << " kills fell in the middle of the renames\n";
        EXPECT_GE(mixedWhenKilled, wanted);
    }
}
