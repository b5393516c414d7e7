/*
 * Checks the launch history: a 79-byte file with date, time and start counter, and the state held
 * in memory between load and save. Load reads the old record and counts the new start in memory;
 * the file changes when save writes that state out. The fixture's launches carries the data from
 * one to the other, so a test can alter it in between. The first tests cover the counter's text,
 * its limit and the shortened folder name without touching a file.
 */
#include "laurex/model/modul_hist/launchhistory.h"
#include "shared/model/core/clockformat.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/text/shortstring.h"
#include "tests/laurex/ui/historyfixture.h"
#include "tests/support/programfolder.h"
#include "tests/support/smalldisk.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint32 int32Max = std::numeric_limits<qint32>::max();
constexpr qint32 int32Min = std::numeric_limits<qint32>::min();

using LaunchHistory = FreshHistory;

}  // namespace

// Leading spaces are skipped, and $, x or 0x in either case starts a hexadecimal number. Reading
// stops at the first character that does not fit and keeps the value so far, so 12a gives 12. The
// minus counts only if the whole text is a number: -5 stays -5, but -5x gives 5. Values beyond 32
// bits stop at the nearest limit, and -99999999999x, having lost its sign, at the upper one.
TEST(CounterText, ConvertsLikeTheStoredFilesExpect) {
    const struct {
        const char* text;
        qint32 value;
    } cases[] = {
        {"", 0},
        {"41", 41},
        {"abc", 0},
        {"12a", 12},
        {" 7", 7},
        {"   -12", -12},
        {"7 ", 7},
        {"$1F", 31},
        {"x10", 16},
        {"X1f", 31},
        {"0x10", 16},
        {"0X1F", 31},
        {"1F", 1},
        {"0x", 0},
        {"$", 0},
        {"-", 0},
        {"+-3", 0},
        {"-5", -5},
        {"-5x", 5},
        {"-$10", -16},
        {"+3", 3},
        {"0041", 41},
        {"2147483647", int32Max},
        {"2147483648", int32Max},
        {"-2147483648", int32Min},
        {"-2147483649", int32Min},
        {"99999999999999999999999", int32Max},
        {"-99999999999x", int32Max},
        {"$FFFFFFFF", int32Max},
    };
    for (const auto& c : cases)
        EXPECT_EQ(launchhistory::counterValue(QString::fromLatin1(c.text)), c.value) << '"' << c.text << '"';
    // Digits of other scripts are not digits of a counter.
    EXPECT_EQ(launchhistory::counterValue(QStringLiteral("\u0663")), 0);
}

TEST(CounterText, NextStartCountsOneMoreAndStopsAtTheLargestValue) {
    EXPECT_EQ(launchhistory::nextCounter(0), 1);
    EXPECT_EQ(launchhistory::nextCounter(41), 42);
    EXPECT_EQ(launchhistory::nextCounter(-5), -4);
    // Adding one here would overflow a signed integer, so the counter stays where it is.
    EXPECT_EQ(launchhistory::nextCounter(int32Max), int32Max);
}

TEST(ShortLocation, KeepsTheLastThirtyOneCharactersOfALongFolder) {
    const QString thirty(30, QLatin1Char('a'));
    const QString thirtyOne = QStringLiteral("b") + thirty;
    // Fifteen characters and thirty more make 45. Dropping the first 14 leaves the second slash
    // and the thirty letters, 31 in all.
    const QString fortyFive = QStringLiteral("/abcdefghijklm/") + thirty;
    EXPECT_EQ(launchhistory::shortLocation(thirty), thirty);
    EXPECT_EQ(launchhistory::shortLocation(thirtyOne), thirtyOne);
    EXPECT_EQ(launchhistory::shortLocation(fortyFive), fortyFive.mid(14));
    EXPECT_EQ(launchhistory::shortLocation(fortyFive).size(), 31);
}

TEST_F(LaunchHistory, FirstStartCreatesAZeroedFileAndTheSaveRecordsThatStart) {
    ProgramFolder folder;
    load();

    // The new file holds zeros while the state already says 1: an empty counter reads as 0, and
    // this start is added in memory.
    EXPECT_EQ(folder.read(QStringLiteral("Admini/historia.dat")), QByteArray(79, '\0'));
    const launchhistory::State& state = launches;
    EXPECT_EQ(state.launchCounter, 1);
    EXPECT_EQ(state.counterText, QStringLiteral("1"));
    EXPECT_EQ(state.startDate, clockformat::shortDate(now.date()));
    EXPECT_EQ(state.startTime, clockformat::longTime(now.time()));
    EXPECT_EQ(state.folder, folder.path());

    save();
    EXPECT_EQ(folder.read(QStringLiteral("Admini/historia.dat")),
              historyRecord(state.startDate, state.startTime, QStringLiteral("1")));
}

TEST_F(LaunchHistory, LoadLeavesTheFileAloneAndTheSaveWritesTheReservedBytesBack) {
    ProgramFolder folder;
    QByteArray reserved;
    // The values run from 0xA0 to 0xBE, all different and none zero, so lost, shifted or cleared
    // bytes would show.
    for (int i = 0; i < 31; ++i)
        reserved.append(static_cast<char>(0xA0 + i));
    const QByteArray stored =
        historyRecord(QStringLiteral("01/02/2025"), QStringLiteral("08:00:00"), QStringLiteral("41"), reserved);
    folder.write(QStringLiteral("Admini/historia.dat"), stored);

    load();
    // The file still says 41 while the state says 42, so a start that is never saved leaves no
    // trace in it.
    EXPECT_EQ(folder.read(QStringLiteral("Admini/historia.dat")), stored);
    EXPECT_EQ(launches.counterText, QStringLiteral("42"));

    save();
    const QByteArray saved = folder.read(QStringLiteral("Admini/historia.dat"));
    ASSERT_EQ(saved.size(), 79);
    EXPECT_EQ(shortstring::read(saved, launchhistory::counterOffset, 15), QStringLiteral("42"));
    // Three texts of 16 bytes each, a length byte and 15 characters, fill the first 48 bytes; the
    // 31 reserved ones bring the record to 79.
    EXPECT_EQ(saved.mid(48), reserved);
}

TEST_F(LaunchHistory, FolderAndFileAreFoundWhateverTheirCase) {
    ProgramFolder folder({QStringLiteral("ADMINI")});
    folder.write(QStringLiteral("ADMINI/HISTORIA.DAT"),
                 historyRecord(QStringLiteral("01/02/2025"), QStringLiteral("08:00:00"), QStringLiteral("7")));

    load();
    save();

    const QByteArray saved = folder.read(QStringLiteral("ADMINI/HISTORIA.DAT"));
    EXPECT_EQ(shortstring::read(saved, launchhistory::counterOffset, 15), QStringLiteral("8"));
    // A second file beside the first would mean that save had gone by its own spelling of the
    // name. The check needs a file system that tells upper and lower case apart.
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("ADMINI/historia.dat"))));
}

TEST_F(LaunchHistory, DateAndTimeAreStoredCutToFifteenCharacters) {
    ProgramFolder folder;
    load();
    launchhistory::State& state = launches;
    // These are set after load, which would otherwise replace them with the current date and time.
    state.startDate = QStringLiteral("Wtorek, 15 grudnia 2026");
    state.startTime = QStringLiteral("godz. 09:30:15 czasu zimowego");
    state.counterText = QStringLiteral("3");

    save();

    const QByteArray saved = folder.read(QStringLiteral("Admini/historia.dat"));
    // The length byte must hold the cut length, not the 23 characters of the full text, or a
    // reader would run on into the next field.
    EXPECT_EQ(saved.at(launchhistory::dateOffset), 15);
    EXPECT_EQ(shortstring::read(saved, launchhistory::dateOffset, 15), QStringLiteral("Wtorek, 15 grud"));
    EXPECT_EQ(shortstring::read(saved, launchhistory::timeOffset, 15), QStringLiteral("godz. 09:30:15 "));
    EXPECT_EQ(shortstring::read(saved, launchhistory::counterOffset, 15), QStringLiteral("3"));
}

TEST_F(LaunchHistory, AShortFileFailsTheLoadAndTheNextSaveRepairsIt) {
    ProgramFolder folder;
    folder.write(QStringLiteral("Admini/historia.dat"), QByteArray(40, '\x05'));

    try {
        load();
        // FAIL leaves the test by returning, not by throwing an IoError, so the handler below does
        // not swallow it.
        FAIL() << "a short history file was read";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), IoError::DiskRead);
    }
    // A failed load must leave no half-read fields behind, because the save that follows writes
    // whatever the state holds.
    const launchhistory::State& state = launches;
    EXPECT_TRUE(state.startDate.isEmpty());
    EXPECT_TRUE(state.counterText.isEmpty());

    save();
    // The empty state becomes a full record of zeros, with none of the old 5s left, so the next
    // load counts from 1 again.
    EXPECT_EQ(folder.read(QStringLiteral("Admini/historia.dat")), QByteArray(79, '\0'));

    launches = {};
    load();
    EXPECT_EQ(launches.launchCounter, 1);
}

TEST_F(LaunchHistory, WithoutTheAdminiFolderLoadAndSaveFailAndCreateNothing) {
    // The braces matter: with round brackets this line would declare a function instead of
    // creating a folder.
    ProgramFolder folder{QStringList()};
    EXPECT_THROW(load(), IoError);
    EXPECT_THROW(save(), IoError);
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("Admini"))));
}

TEST_F(LaunchHistory, AReadOnlyAdminiWithoutTheFileIsAnAccessError) {
    ProgramFolder folder;
    // Declared after the folder and therefore destroyed before it, so the disk is gone by the time
    // the folder it sits in is cleaned up.
    SmallDisk disk(folder.file(QStringLiteral("Admini")));
    // A read-only disk refuses writes even to root, whom permission bits do not stop; the bits
    // serve where no disk could be mounted. The file is missing, so load has to create it and
    // meets the refusal there.
    if (disk.mounted())
        disk.makeReadOnly();
    else
        QFile::setPermissions(folder.file(QStringLiteral("Admini")), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    try {
        load();
        FAIL() << "created in a read-only folder";
    } catch (const IoError& error) {
        EXPECT_EQ(error.code(), IoError::AccessDenied) << error.text().toStdString();
    }
    // Takes over the parent folder's permissions, so that Admini can be written to and removed
    // again.
    QFile::setPermissions(folder.file(QStringLiteral("Admini")), QFile::permissions(folder.path()));
}
