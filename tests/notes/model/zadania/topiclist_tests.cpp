#include "lockfilebytes.h"
#include "notes/model/zadania/topicfiles.h"
#include "notes/model/zadania/topiclist.h"
#include "notes/model/zadania/topiclistlock.h"
#include "tests/support/programfolder.h"

#include <QDateTime>
#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

qint32 counterIn(const ProgramFolder& folder) {
    return qFromLittleEndian<qint32>(folder.read(QStringLiteral("Notatki/id_tematow.dat")).constData());
}

QStringList tableIn(const ProgramFolder& folder) {
    return TopicTable(folder.read(QStringLiteral("Notatki/nazwy_tematow.dat"))).entries();
}

}  // namespace

TEST(TopicList, AddsRemovesAndSavesWithoutAWindow) {
    ProgramFolder folder({QStringLiteral("Notatki")});
    TopicList topics;
    topics.save();
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Notatki/nazwy_tematow.dat"))));  // nothing loaded

    topics.load(folder.path(), QString());
    EXPECT_TRUE(topics.isLoaded());
    EXPECT_EQ(topics.firstRow(), -1);
    topics.add(QStringLiteral("Dom"));
    topics.add(QStringLiteral("Szkoła"));
    EXPECT_EQ(topics.entries(), (QStringList{QStringLiteral("000 Dom"), QStringLiteral("001 Szkoła")}));
    EXPECT_EQ(counterIn(folder), 2);
    EXPECT_TRUE(tableIn(folder).isEmpty());  // the table waits for a deletion or the end
    EXPECT_EQ(topics.notePath(1), QStringLiteral("\\NOTATKI\\001_notatki.dat"));
    EXPECT_EQ(topics.notePath(2), QString());

    topics.remove(0);
    EXPECT_EQ(topics.entries(), QStringList{QStringLiteral("001 Szkoła")});
    EXPECT_EQ(topics.firstRow(), 0);
    EXPECT_EQ(tableIn(folder), QStringList{QStringLiteral("001 Szkoła")});
}

namespace {

// Sets a file's modification time `seconds` into the past.
void age(const QString& path, qint64 seconds) {
    const QDateTime then = QDateTime::currentDateTimeUtc().addSecs(-seconds);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(then, QFileDevice::FileModificationTime));
}

}  // namespace

// A notes program may stay open for days, and one on another computer sharing the
// folder cannot be seen running at all: neither lock ages out.
TEST(TopicListLock, ALockOfAProgramThatMayStillRunIsNeverTakenOverHoweverOld) {
    ProgramFolder folder({QStringLiteral("Notatki")});
    const TopicFiles files(folder.path(), QString());
    const QString lockPath = files.tablePath() + QStringLiteral(".lock");
    // The lock file a running program writes: this very process. Once unlocked,
    // nothing but the file's words says that it is held.
    const QByteArray ours = lockFileOfThisProcess(lockPath);
    QList<QByteArray> lines = ours.split('\n');
    ASSERT_GE(lines.size(), 3);
    lines[2] = "komputer-w-pokoju-nauczycielskim";
    const QByteArray elsewhere = lines.join('\n');

    const std::pair<const char*, QByteArray> holders[] = {{"this computer", ours}, {"another computer", elsewhere}};
    for (const auto& [where, contents] : holders) {
        for (const qint64 seconds : {qint64{60}, qint64{3 * 24 * 3600}, qint64{400 * 24 * 3600}}) {
            SCOPED_TRACE(testing::Message() << where << ", " << seconds << " s old");
            folder.write(QStringLiteral("Notatki/nazwy_tematow.dat.lock"), contents);
            age(lockPath, seconds);
            TopicListLock lock(files);
            EXPECT_FALSE(lock.take());
            EXPECT_EQ(folder.read(QStringLiteral("Notatki/nazwy_tematow.dat.lock")), contents);
        }
    }
}
