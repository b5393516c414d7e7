/*
 * Exercises makeCopy, restoreArchive and inspectArchive on real files, from an ordinary round trip
 * to cancelled, refused and damaged ones. A test fills the fixture's program folder, makes a copy
 * on the "stick", usually changes the data, then compares folder contents as maps from relative
 * path to bytes. The progress callback is the lever for the awkward cases: returning false
 * cancels, and its body can also spoil or swap files at a chosen moment in the work. Tests of
 * failure check what is left behind as well as the exception: the data folders, the stick, the
 * register or the place where safety copies go.
 */
#include "archiverfixture.h"
#include "tests/support/smalldisk.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/failuretext.h"
#include "archiwizator/model/restore.h"
#include "archiwizator/model/restorejournal.h"
#include "archiwizator/model/zipfile.h"
#include "shared/model/core/apperror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes seven files, the number later tests expect in created.files, result.files and
// contents.files, so adding a file here means changing those too. Between them they cover Polish
// letters, nested folders, NUL bytes and an empty file. Terminarz gets no file, though a copy
// still lists it as a folder.
void fillInstallation(const ArchiverFixture& f) {
    f.write("Admini/historia.dat", QByteArray(79, '\x07'));
    f.write("Dyplomy/Świadectwo ósmej klasy.dyp", QByteArray(1064, 'd'));
    f.write("Dyplomy/konkurs/2026/zwycięzca.dyp", QByteArray(1064, 'z'));
    // The length is given because the bytes include NULs; a plain string literal would end at the
    // first of them and leave one byte.
    f.write("Notatki/id_tematow.dat", QByteArray("\x03\x00\x00\x00", 4));
    f.write("Notatki/001_notatki.dat", "Zebranie z rodzicami\r\n");
    f.write("Notatki/pusta.dat", {});
    // Larger than one read of the archive, and packing to about its own size.
    QByteArray picture(2 * 1024 * 1024, '\0');
    // A fixed seed gives the same bytes in each run, and random bytes hardly compress. fillRange
    // counts 32-bit numbers, not bytes, hence the size divided by 4: 2 MiB is 524288 of them.
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(picture.data()), picture.size() / 4);
    f.write("Wzory/BDR_0001.wmf", picture);
}

// Reads a ZIP into the same form as dataFolders and snapshot, so that sameFiles can compare them.
// A folder's key ends in a slash, and an empty file or folder still gets a key because the map
// makes it before anything is read. Two entries of one name would be joined under one key and so
// fail the comparison.
std::map<QString, QByteArray> zipEntries(const QString& path) {
    std::map<QString, QByteArray> entries;
    ZipReader reader(path);
    ZipEntry entry;
    char buffer[4096];
    while (reader.next(entry)) {
        QByteArray& data = entries[entry.name + (entry.kind == ZipEntry::Kind::Folder ? "/" : "")];
        while (const qint64 got = reader.read(buffer, sizeof buffer))
            data.append(buffer, got);
    }
    return entries;
}

}  // namespace

TEST(Copy, HoldsEveryConfiguredFolderByteForByte) {
    ArchiverFixture f;
    fillInstallation(f);
    QDir(f.program()).mkpath("Dyplomy/pusty folder");
    // A symbolic link inside a data folder is left out of the copy, neither followed nor stored,
    // which is why its name is erased from the expected map below.
    QFile::link(f.file("Notatki/001_notatki.dat"), f.file("Dyplomy/skrót.dyp"));
    f.write("Admini/data_ar.dat", "register lines are not user data\n");
    // Taken before the outside file is written, so erasing that name below removes nothing and
    // only spells out the expectation.
    const std::map<QString, QByteArray> data = dataFolders(f);
    f.write("nie w kopii.txt", "outside every configured folder");

    const CreatedArchive created = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});

    EXPECT_EQ(created.path, f.stick() + "/kopia-laurex-2026-12-16-0745.zip");
    EXPECT_EQ(entriesIn(f.stick()), QStringList({"kopia-laurex-2026-12-16-0745.zip"})) << "no temporary left";
    std::map<QString, QByteArray> expected = data;
    expected.erase("Dyplomy/skrót.dyp");
    expected.erase("nie w kopii.txt");
    EXPECT_TRUE(sameFiles(expected, zipEntries(created.path)));
    // The seven files of fillInstallation: the link, the register file, the empty folder and the
    // file outside the configured folders are not counted.
    EXPECT_EQ(created.files, 7);
    EXPECT_TRUE(QFileInfo(created.path).permissions() & QFile::ReadOther) << "a finished copy is an ordinary file";
}

TEST(Copy, RoundTripRestoresEveryByteAndKeepsASafetyCopy) {
    ArchiverFixture f;
    fillInstallation(f);
    const std::map<QString, QByteArray> original = dataFolders(f);
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});

    // Four kinds of change since the copy: a file overwritten, one deleted, a whole folder gone
    // and a file added. The first three must be undone and the added file must stay.
    f.write("Dyplomy/Świadectwo ósmej klasy.dyp", "overwritten by mistake");
    QFile::remove(f.file("Wzory/BDR_0001.wmf"));
    QDir(f.file("Dyplomy/konkurs")).removeRecursively();
    f.write("Notatki/002_notatki.dat", "written after the copy");
    const std::map<QString, QByteArray> changed = dataFolders(f);

    // Three days on, so that the safety copy's name carries the restore's date, 2026-12-19, and
    // not the 2026-12-16 of the copy being restored.
    const QDateTime later = ArchiverFixture::when.addDays(3);
    const RestoreResult result = restoreArchive(f.config(), copy.path, later, {});

    std::map<QString, QByteArray> restored = dataFolders(f);
    EXPECT_EQ(restored["Notatki/002_notatki.dat"], "written after the copy") << "files the copy lacks stay";
    restored.erase("Notatki/002_notatki.dat");
    EXPECT_TRUE(sameFiles(original, restored));
    EXPECT_EQ(result.files, 7);

    EXPECT_EQ(result.safetyCopy, f.outside() + "/kopia-laurex-przed-przywroceniem-2026-12-19-0745.zip");
    EXPECT_TRUE(sameFiles(changed, zipEntries(result.safetyCopy)))
        << "the safety copy holds the state just before the restore";

    const ArchiveRegister reg(f.program());
    // The restore adds its safety copy to the register after the ordinary copy, so index 0 is the
    // copy made by hand and index 1 the safety one.
    ASSERT_EQ(reg.copies().size(), 2u);
    EXPECT_FALSE(reg.copies()[0].safety);
    EXPECT_TRUE(reg.copies()[1].safety);
    ASSERT_EQ(reg.restores().size(), 1u);
    EXPECT_EQ(reg.restores()[0].archive, copy.path);
    EXPECT_EQ(reg.restores()[0].safetyCopy, result.safetyCopy);
    EXPECT_EQ(reg.targets().size(), 1u) << "the safety copy's folder is no target";
}

// Restores 300 files while the process may hold only 128 descriptors, so a restore that kept one
// open for each file would run out. Each file holds its own number, so contents that landed in the
// wrong file would show as well.
TEST(Copy, RestoreOfManyFilesKeepsFewOpen) {
    ArchiverFixture f;
    for (int i = 1; i <= 300; ++i)
        f.write(QString("Notatki/%1_notatki.dat").arg(i, 3, 10, QChar('0')), QByteArray::number(i));
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    const auto original = dataFolders(f);
    for (int i = 1; i <= 300; ++i)
        f.write(QString("Notatki/%1_notatki.dat").arg(i, 3, 10, QChar('0')), "changed");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays as it was, which is what lets an
    // ordinary user raise the soft one again afterwards.
    rlimit low = saved;
    low.rlim_cur = 128;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
    // The failure is caught as text instead of being asserted here, so that the old limit is back
    // before any check runs. Leaving the test at this point would keep the low limit for the tests
    // that follow in the same process.
    const QString failure = failureOf([&] { restoreArchive(f.config(), copy.path, ArchiverFixture::when, {}); });
    setrlimit(RLIMIT_NOFILE, &saved);

    EXPECT_EQ(failure, "");
    EXPECT_TRUE(sameFiles(original, dataFolders(f)));
}

TEST(Copy, RestoreDoesNotFollowALinkPlacedWhereAFileGoes) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "from the copy");
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    // The victim lies outside the data folders and starts empty. Were the link followed, the 13
    // bytes of "from the copy" would end up in it and its size would no longer be 0.
    const QString victim = f.outside() + "/victim.txt";
    QFile(victim).open(QIODevice::WriteOnly);
    QFile::remove(f.file("Dyplomy/a.dyp"));
    QFile::link(victim, f.file("Dyplomy/a.dyp"));

    EXPECT_THROW(restoreArchive(f.config(), copy.path, ArchiverFixture::when, {}), AppError);
    EXPECT_EQ(QFileInfo(victim).size(), 0);
}

TEST(Copy, CancelledCopyLeavesNoFileAndNoRecord) {
    ArchiverFixture f;
    fillInstallation(f);
    int calls = 0;
    // Stops in the middle of the big template, then in the middle of the read-back.
    for (int stopAt : {3, 6}) {
        calls = 0;
        // The callback returns true until call number stopAt: with 3, calls 1 and 2 go on and call
        // 3 refuses. Finding calls equal to stopAt afterwards proves both that the copy got that
        // far and that it asked no more once refused.
        EXPECT_THROW(
            makeCopy(f.config(), f.stick(), ArchiverFixture::when, [&](qint64, qint64) { return ++calls < stopAt; }),
            OperationCancelled);
        EXPECT_EQ(calls, stopAt);
        EXPECT_TRUE(entriesIn(f.stick()).isEmpty()) << "stopped at call " << stopAt;
        EXPECT_TRUE(ArchiveRegister(f.program()).copies().empty());
    }
}

TEST(Copy, CancelledRestoreChangesNoFile) {
    ArchiverFixture f;
    fillInstallation(f);
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    // Shrinks the picture from 2 MiB to 7 bytes, so the data the safety copy covers is far smaller
    // than copy.bytes. The callback below relies on that difference to tell the two stages apart
    // by their totals.
    f.write("Wzory/BDR_0001.wmf", "changed");
    const auto before = dataFolders(f);
    // Past the safety copy, in the middle of writing the restored files.
    EXPECT_THROW(restoreArchive(f.config(), copy.path, ArchiverFixture::when,
                                [&](qint64 done, qint64 total) { return !(total == copy.bytes && done > 0); }),
                 OperationCancelled);
    EXPECT_TRUE(sameFiles(before, dataFolders(f)));
}

TEST(Copy, RestoreCancelledAfterAFileIsStagedLeavesTheFoldersAsTheyWere) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "a");
    f.write("Dyplomy/nowa klasa/b.dyp", "b");
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    // Removing the folder makes the restore create it again for b.dyp, so the cancellation has a
    // new folder to clean up besides the staged files. The changed a.dyp holds 7 bytes where the
    // two copied files hold 2, which keeps the safety copy's total apart from copy.bytes.
    QDir(f.file("Dyplomy/nowa klasa")).removeRecursively();
    f.write("Dyplomy/a.dyp", "changed");
    const auto before = dataFolders(f);
    // Writing the restored files reports once per file; the second report is b's.
    int staging = 0;
    // Guards against an empty success: if no staged file existed at the moment of cancelling,
    // finding none afterwards would prove nothing.
    bool firstStaged = false;
    const auto cancel = [&](qint64, qint64 total) {
        // The order of the two conditions matters. Reports from the safety copy have another total
        // and end the test early, so staging counts only reports on restored files; the first lets
        // the work go on and the second reaches the search below.
        if (total != copy.bytes || ++staging < 2)
            return true;
        for (const QString& name : entriesIn(f.file("Dyplomy")))
            firstStaged = firstStaged || name.startsWith(".archiwizator-");
        return false;
    };
    EXPECT_THROW(restoreArchive(f.config(), copy.path, ArchiverFixture::when, cancel), OperationCancelled);
    EXPECT_TRUE(firstStaged);
    EXPECT_TRUE(sameFiles(before, dataFolders(f))) << "no staged file and no folder made for one stays";
    EXPECT_FALSE(QFile::exists(f.file("archiwizator_przywracanie.dat")));
}

TEST(Copy, ARestoreRemovesStagedFilesAKilledRestoreLeftWhereverTheyLie) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "a");
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    // Three places: the top of a data folder, a subfolder the copy does not hold, and a data
    // folder for which the copy has no file. Cleaning only where restored files go would miss the
    // last two.
    const QStringList left{"Dyplomy/.archiwizator-Ab12Cd", "Dyplomy/klasa 1/.archiwizator-Cd34Ef",
                           "Notatki/.archiwizator-Ef56Gh"};
    for (const QString& name : left) {
        f.write(name, "staged an hour ago");
        QFile file(f.file(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // The time is set after the contents are written, since writing would make the file new
        // again, and while the file is open, as setFileTime requires.
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    restoreArchive(f.config(), copy.path, ArchiverFixture::when, {});
    for (const QString& name : left)
        EXPECT_FALSE(QFile::exists(f.file(name))) << name.toStdString();
}

TEST(Copy, ASecondRestoreInTheSameProgramFolderIsRefusedWhileOneRuns) {
    ArchiverFixture f;
    fillInstallation(f);
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    f.write("Dyplomy/Świadectwo ósmej klasy.dyp", "changed");
    // Plays the part of another running restore by holding the program folder's lock until the
    // test ends. restoreArchive is called from the same process, so the lock has to keep out a
    // second holder there too.
    const restorejournal::Lock running(f.program());
    ASSERT_TRUE(running.taken());
    // The snapshot covers the place where safety copies go, so a refused restore may not have made
    // one before it noticed the lock.
    const auto before = snapshot(f.outside());
    try {
        restoreArchive(f.config(), copy.path, ArchiverFixture::when, {});
        ADD_FAILURE() << "a second restore ran";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.text().startsWith("Inny archiwizator przywraca właśnie dane")) << error.text().toStdString();
    }
    EXPECT_TRUE(sameFiles(before, snapshot(f.outside())));
}

TEST(Copy, CopyThatReadsBackWrongIsNotKept) {
    ArchiverFixture f;
    fillInstallation(f);
    // The size of the data alone. Progress counts on through the read-back, so done above this sum
    // means that writing is over and checking has begun.
    qint64 total = 0;
    for (const auto& [name, bytes] : dataFolders(f))
        total += bytes.size();
    // Spoils the archive as a failing medium would, after it was written and before
    // the read-back reaches the spoilt part.
    bool spoilt = false;
    const auto spoil = [&](qint64 done, qint64) {
        if (done > total && !spoilt) {
            spoilt = true;
            const QString temporary = f.stick() + "/" + entriesIn(f.stick()).value(0);
            QFile file(temporary);
            EXPECT_TRUE(file.open(QIODevice::ReadWrite));
            // The 2 MiB picture makes up nearly all of the archive, so the middle byte falls
            // inside its data. peek leaves the position alone, so the write lands on the byte just
            // read, and flipping one bit with 0x20 is sure to change it. The file closes at the
            // end of this block, which flushes the change before the read-back goes on.
            file.seek(file.size() / 2);
            const char byte = file.peek(1)[0];
            file.write(QByteArray(1, char(byte ^ 0x20)));
        }
        return true;
    };
    EXPECT_THROW(makeCopy(f.config(), f.stick(), ArchiverFixture::when, spoil), AppError);
    EXPECT_TRUE(entriesIn(f.stick()).isEmpty());
    EXPECT_TRUE(ArchiveRegister(f.program()).copies().empty());
}

TEST(Copy, FileSwappedForAPipeMeanwhileIsRefusedNotWaitedOn) {
    ArchiverFixture f;
    fillInstallation(f);
    bool swapped = false;
    // After the first file, well before the notes are read.
    const auto swap = [&](qint64, qint64) {
        if (!swapped) {
            swapped = true;
            const QString path = f.file("Notatki/pusta.dat");
            EXPECT_TRUE(QFile::remove(path));
            // Opening a pipe for reading normally waits until somebody opens it for writing.
            // Nobody does here, so a copy that opened the path in the ordinary way would hang the
            // test instead of failing it.
            EXPECT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        return true;
    };
    EXPECT_THROW(makeCopy(f.config(), f.stick(), ArchiverFixture::when, swap), AppError);
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(entriesIn(f.stick()).isEmpty());
    EXPECT_TRUE(ArchiveRegister(f.program()).copies().empty());
}

TEST(Copy, TargetInsideTheProgramFolderIsRefused) {
    ArchiverFixture f;
    fillInstallation(f);
    QFile::link(f.file("Dyplomy"), f.stick() + "/do dyplomów");
    const auto before = snapshot(f.outside());
    // The same forbidden place in four spellings: the program folder itself, a data folder, a path
    // with ".." in it, and a link on the stick. The link's own path does not begin with the
    // program folder's, so it is caught only when links are resolved before comparing. ADD_FAILURE
    // does not stop the loop, so each spelling gets its turn.
    for (const QString& target :
         {f.program(), f.file("Dyplomy"), f.program() + "/Dyplomy/../Wzory", f.stick() + "/do dyplomów"}) {
        try {
            makeCopy(f.config(), target, ArchiverFixture::when, {});
            ADD_FAILURE() << target.toStdString() << " accepted";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.text().contains("leży w folderze programu")) << error.text().toStdString();
        }
    }
    EXPECT_TRUE(sameFiles(before, snapshot(f.outside())));
}

TEST(Copy, MissingTargetFolderIsAnErrorAndACopyNeverReplacesAnother) {
    ArchiverFixture f;
    fillInstallation(f);
    // This folder was never made, as when a drive is unplugged. The copy must throw rather than
    // create it, or the data would land on the disk beneath.
    EXPECT_THROW(makeCopy(f.config(), f.stick() + "/odłączony", ArchiverFixture::when, {}), AppError);

    const CreatedArchive first = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    const QByteArray firstBytes = snapshot(f.stick())["kopia-laurex-2026-12-16-0745.zip"];
    // The name goes down to the minute, so a copy 20 seconds later wants the same one. It must get
    // the suffix -2 and leave the first file's bytes alone.
    const CreatedArchive second = makeCopy(f.config(), f.stick(), ArchiverFixture::when.addSecs(20), {});
    EXPECT_EQ(second.path, f.stick() + "/kopia-laurex-2026-12-16-0745-2.zip");
    EXPECT_EQ(snapshot(f.stick())["kopia-laurex-2026-12-16-0745.zip"], firstBytes);
}

TEST(Copy, PreviewGivesDateFoldersAndFileCount) {
    ArchiverFixture f;
    fillInstallation(f);
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    const ArchiveContents contents = inspectArchive(copy.path, f.config());
    EXPECT_EQ(contents.date, QDateTime(QDate(2026, 12, 16), QTime(7, 45)));
    // Terminarz is listed though it has no files, because the copy stores an entry for each
    // configured folder.
    EXPECT_EQ(contents.folders, QStringList({"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory"}));
    EXPECT_EQ(contents.files, 7);

    const QString renamed = f.stick() + "/moja kopia.zip";
    QFile::rename(copy.path, renamed);
    EXPECT_TRUE(inspectArchive(renamed, f.config()).date.isValid()) << "a renamed copy still has a date";
}

TEST(Copy, ReadBackComparesEachFilesChecksumNotOnlyItsSize) {
    ArchiverFixture f;
    fillInstallation(f);
    const QByteArray picture = f.read("Wzory/BDR_0001.wmf");
    QByteArray changed = picture;
    const qsizetype middle = picture.size() / 2;
    changed[middle] = char(changed[middle] ^ 0x20);
    const auto littleEndian = [](quint32 value) {
        return QByteArray(reinterpret_cast<const char*>(&value), 4);  // the test machines are little-endian
    };
    // ZIP keeps checksums as little-endian 32-bit numbers, so this is the byte pattern to look for
    // in the archive.
    const QByteArray oldCrc = littleEndian(crc32Update(0, picture.constData(), picture.size()));
    const QByteArray newCrc = littleEndian(crc32Update(0, changed.constData(), changed.size()));
    // Once the copy is whole and before it is read back, changes one byte of the
    // picture and every checksum the archive keeps for it: an archive at peace with
    // itself that differs from what was read from the disk. Random data is stored,
    // not packed.
    bool spoilt = false;
    const auto spoil = [&](qint64, qint64) {
        QFile file(f.stick() + "/" + entriesIn(f.stick()).value(0));
        if (spoilt || !file.open(QIODevice::ReadWrite))
            return true;
        QByteArray zip = file.readAll();
        // A ZIP without a comment ends in a 22-byte record that starts with this signature. Before
        // it has been written, the checksum in the central directory may still be to come, and
        // replacing too early would leave the archive at odds with itself.
        const bool whole = zip.size() > 22 && zip.right(22).startsWith("PK\x05\x06");
        if (whole && !spoilt) {
            spoilt = true;
            // Searches for the 33 bytes around the middle of the picture, 16 on each side, so the
            // changed byte is at offset 16 of the match. It is the same byte that was flipped in
            // changed, whose checksum is newCrc.
            const qsizetype at = zip.indexOf(picture.mid(middle - 16, 33));
            EXPECT_GE(at, 0);
            zip[at + 16] = char(zip[at + 16] ^ 0x20);
            EXPECT_GE(zip.count(oldCrc), 2);
            // Both patterns are 4 bytes long, so nothing in the archive moves and its offsets stay
            // right when it is written back from the start.
            zip.replace(oldCrc, newCrc);
            file.seek(0);
            file.write(zip);
        }
        return true;
    };
    try {
        makeCopy(f.config(), f.stick(), ArchiverFixture::when, spoil);
        ADD_FAILURE() << "a copy that differs from the disk was kept";
    } catch (const AppError& error) {
        // The message has to name the file and say that it differs from the original. An error
        // about a broken archive would mean that the planned consistency was missed and the
        // comparison with the disk never tested.
        EXPECT_TRUE(error.text().contains("BDR_0001.wmf różni się od oryginału")) << error.text().toStdString();
    }
    EXPECT_TRUE(spoilt);
    EXPECT_TRUE(entriesIn(f.stick()).isEmpty());
}

// Covers both files and folders whose names differ only in case: two files side by side and two
// folders each holding an a.dyp. It needs a file system that tells letter case apart, as Linux
// ones usually do.
TEST(Copy, NamesDifferingOnlyInLetterCaseAreBothCopiedAndRestored) {
    ArchiverFixture f;
    f.write("Dyplomy/Kowalski.dyp", "Jan");
    f.write("Dyplomy/kowalski.dyp", "Anna");
    f.write("Dyplomy/Klasa 1/a.dyp", "first");
    f.write("Dyplomy/klasa 1/a.dyp", "second");
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    const auto original = dataFolders(f);
    EXPECT_EQ(inspectArchive(copy.path, f.config()).files, 4) << "our own restore takes what our copy wrote";

    // The disk has one spelling only: the other must not land on it.
    QFile::remove(f.file("Dyplomy/kowalski.dyp"));
    QDir(f.file("Dyplomy/klasa 1")).removeRecursively();
    f.write("Dyplomy/Kowalski.dyp", "changed");
    EXPECT_EQ(restoreArchive(f.config(), copy.path, ArchiverFixture::when, {}).files, 4);
    EXPECT_TRUE(sameFiles(original, dataFolders(f)));
}

TEST(Copy, AFileOurRestoreWouldRefuseMakesTheCopyFail) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "diploma");
    // The disk accepts a control character in a name, but a restore does not, so the copy must
    // fail while it is being made and not on the day it is needed. The escape ends after 01
    // because the next letter, n, is no hex digit.
    f.write("Dyplomy/zła\x01nazwa.dyp", "a name no restore takes");
    try {
        makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
        ADD_FAILURE() << "a copy that cannot be restored was called verified";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.text().contains("nie dałoby się przywrócić")) << error.text().toStdString();
    }
    EXPECT_TRUE(entriesIn(f.stick()).isEmpty());
}

TEST(Copy, ARestoredFileKeepsThePermissionsOfTheFileItReplacesAndANewOneGetsTheUsualOnes) {
    ArchiverFixture f;
    for (const char* name : {"Dyplomy/prywatny.dyp", "Dyplomy/wspólny.dyp", "Dyplomy/nowy.dyp"})
        f.write(name, name);
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    QFile::remove(f.file("Dyplomy/nowy.dyp"));
    // Keeps only the permission bits; st_mode also holds the file type, which would spoil the
    // comparison.
    const auto mode = [&](const char* name) {
        struct stat info {};
        EXPECT_EQ(::stat(QFile::encodeName(f.file(name)).constData(), &info), 0) << name;
        return info.st_mode & 07777;
    };
    ::chmod(QFile::encodeName(f.file("Dyplomy/prywatny.dyp")).constData(), 0600);
    ::chmod(QFile::encodeName(f.file("Dyplomy/wspólny.dyp")).constData(), 0664);
    // With umask 027 a new file asked for as 0666 comes out as 0640. A plainly created replacement
    // for the 0664 file would lose its group write bit, so finding 0664 shows that the old mode
    // was carried over. The umask belongs to the whole process, hence it is put back straight
    // after the restore.
    const mode_t saved = ::umask(027);
    restoreArchive(f.config(), copy.path, ArchiverFixture::when, {});
    ::umask(saved);
    EXPECT_EQ(mode("Dyplomy/prywatny.dyp"), 0600u);
    EXPECT_EQ(mode("Dyplomy/wspólny.dyp"), 0664u);
    EXPECT_EQ(mode("Dyplomy/nowy.dyp"), 0640u) << "0666 less the user's umask";
}

// The path of the neighbour starts with the program folder's path as text, with a "2" after it.
// Comparing bare prefixes would refuse it, so the check has to respect whole folder names.
TEST(Copy, AFolderBesideTheProgramFolderWithALongerNameIsNotInsideIt) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "diploma");
    const QString beside = f.program() + "2";
    QDir().mkpath(beside);
    EXPECT_EQ(QFileInfo(makeCopy(f.config(), beside, ArchiverFixture::when, {}).path).absolutePath(), beside);
}

TEST(Copy, TemporaryFilesOfTheSuiteNeverEnterACopyAndStaleOnesGo) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "diploma");
    for (const char* name :
         {"Dyplomy/.archiwizator-Ab12Cd", "Dyplomy/kopia-laurex-Ab12Cd.tmp", "Notatki/.dyplom-Ab12Cd.pdf",
          "Terminarz/.Moje zadania.ics.0a1b2c3d.tmp", "Admini/.historia.dat.9e8f7a6b.tmp"})
        f.write(name, "half written");
    // In the target: one left by a copy killed an hour ago, one a running copy holds.
    const QStringList left{"kopia-laurex-Zx98Yw.tmp", "kopia-laurex-Held01.tmp"};
    for (const QString& name : left) {
        QFile file(f.stick() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("PK half a copy");
        file.flush();
        file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    // Both leftovers are an hour old, so only this lock tells the running copy's file from the
    // dead one's. An flock belongs to one opening of the file, so it also holds off another
    // opening made by this same process.
    const int held = ::open(QFile::encodeName(f.stick() + "/" + left[1]).constData(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    ::close(held);

    // Besides a.dyp the copy holds just the five folder entries, so any of the half-written files
    // would show up as an extra key.
    std::map<QString, QByteArray> expected{{"Dyplomy/", {}}, {"Dyplomy/a.dyp", "diploma"}};
    for (const char* folder : {"Admini/", "Notatki/", "Terminarz/", "Wzory/"})
        expected[folder] = {};
    EXPECT_TRUE(sameFiles(expected, zipEntries(copy.path)));
    EXPECT_EQ(entriesIn(f.stick()), QStringList({QFileInfo(copy.path).fileName(), left[1]}));
}

TEST(Copy, AFullDiskWhileRestoringSaysThatNothingWasChanged) {
    ArchiverFixture f;
    // Mounted before anything is written, because a mount hides what its folder held until then.
    // Only Dyplomy lies on the small disk.
    SmallDisk disk(f.file("Dyplomy"), 256);
    if (!disk.mounted())
        GTEST_SKIP() << "SKIPPED LOUDLY: mounting a small disk needs root";
    f.write("Dyplomy/a.dyp", QByteArray(40000, 'a'));
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    // Order matters here: the file is cut to a few bytes while there is still room to write, then
    // fill takes the freed space, so the 40000 bytes from the copy no longer fit.
    f.write("Dyplomy/a.dyp", "changed");
    disk.fill();
    const auto before = dataFolders(f);
    try {
        restoreArchive(f.config(), copy.path, ArchiverFixture::when, {});
        ADD_FAILURE() << "restored onto a full disk";
    } catch (const AppError& error) {
        EXPECT_TRUE(error.text().contains("Brak miejsca na dysku")) << error.text().toStdString();
        EXPECT_TRUE(error.text().contains("żaden plik nie został zmieniony")) << error.text().toStdString();
    }
    EXPECT_TRUE(sameFiles(before, dataFolders(f)));
}
