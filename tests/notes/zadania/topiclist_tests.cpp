/*
 * Takes one topic list through loading, adding and removing, and reads the files in a test folder
 * to see when each change reaches disk. The order matters: saving before a load writes nothing,
 * adding updates the counter at once but leaves the name table alone, and removing writes the
 * table.
 */
#include "programfolder.h"
#include "zadania/topiclist.h"

#include <QFile>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

// Reads little-endian on every host. The file must already hold four bytes, so call this after an
// add.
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
    // The remaining topic moves up to row 0 but keeps number 001: numbers are not reassigned.
    EXPECT_EQ(topics.entries(), QStringList{QStringLiteral("001 Szkoła")});
    EXPECT_EQ(topics.firstRow(), 0);
    EXPECT_EQ(tableIn(folder), QStringList{QStringLiteral("001 Szkoła")});
}
