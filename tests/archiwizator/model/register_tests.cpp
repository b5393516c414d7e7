/*
 * Exercises the archiver's register of copies and restores, kept as text files under Admini.
 * Entries are added through one ArchiveRegister and read back through another, and the lists of
 * target and source folders are derived from them. Further tests feed it damaged files and check
 * that the editor's clearing operation removes what the archiver wrote.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiveregister.h"
#include "laurex/model/narzedzia_admini/adminoperations.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

TEST(ArchiveRegister, ReadsBackWhatItRecorded) {
    ArchiverFixture f;
    ArchiveRegister reg(f.program());
    const QDateTime t1(QDate(2026, 9, 1), QTime(8, 0, 5));
    // Tab separates fields and a line end separates records, so both must be escaped in a path.
    // The percent sign is there to show that it survives the escaping too.
    const QString odd = "/media/Pendrive\t100%\nszkoła/kopia.zip";
    reg.addCopy({t1, false, "/media/usb/kopia-laurex-2026-09-01-0800.zip", 12, 345678});
    reg.addCopy({t1.addDays(1), false, odd, 1, 2});
    reg.addCopy({t1.addDays(2), true, "/home/kopia-laurex-przed-przywroceniem-2026-09-03-0800.zip", 3, 4});
    reg.addRestore({t1.addDays(2), "/media/usb/kopia-laurex-2026-09-01-0800.zip", 12,
                    "/home/kopia-laurex-przed-przywroceniem-2026-09-03-0800.zip"});
    reg.addRestore({t1.addDays(3), "/media/usb/kopia-laurex-2026-09-01-0800.zip", 12,
                    "/home/kopia-laurex-przed-przywroceniem-2026-09-04-0800.zip"});

    // A second object has to get everything from disk, not from the memory of the one that wrote
    // it.
    const ArchiveRegister again(f.program());
    const auto copies = again.copies();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[0].when, t1);
    EXPECT_EQ(copies[0].archive, "/media/usb/kopia-laurex-2026-09-01-0800.zip");
    EXPECT_EQ(copies[0].files, 12);
    EXPECT_EQ(copies[0].bytes, 345678);
    EXPECT_EQ(copies[1].archive, odd) << "tabs, line ends and % survive";
    EXPECT_TRUE(copies[2].safety);
    ASSERT_EQ(again.restores().size(), 2u) << "a restore keeps the ones before it";
    EXPECT_EQ(again.restores()[0].safetyCopy, "/home/kopia-laurex-przed-przywroceniem-2026-09-03-0800.zip");
    EXPECT_EQ(again.restores()[1].when, t1.addDays(3));

    // Newest first: the pendrive copy is a day later than the one in /media/usb. The newest copy
    // of all is a safety copy, so /home is not offered.
    const auto targets = again.targets();
    ASSERT_EQ(targets.size(), 2u) << "safety copies choose no target";
    EXPECT_EQ(targets[0].folder, "/media/Pendrive\t100%\nszkoła");
    EXPECT_EQ(targets[1].folder, "/media/usb");
    // Both restores read from /media/usb, which is listed once.
    ASSERT_EQ(again.sources().size(), 1u);
    EXPECT_EQ(again.sources()[0].folder, "/media/usb");

    // Fixes the format on disk. The 60 bytes cover 19 of time, a tab, K, a tab and the first 38 of
    // the path.
    EXPECT_EQ(f.read("Admini/data_ar.dat").left(60),
              QByteArray("2026-09-01 08:00:05\tK\t/media/usb/kopia-laurex-2026-09-01-0800.zip\t12\t345678\n").left(60));
}

TEST(ArchiveRegister, ReusedTargetMovesToTheTopOnce) {
    ArchiverFixture f;
    ArchiveRegister reg(f.program());
    const QDateTime t(QDate(2026, 10, 1), QTime(12, 0));
    // All three copies carry the same time, so the order has to come from the order of recording.
    // The second /a moves ahead of /b and its earlier place disappears.
    for (const char* folder : {"/a", "/b", "/a"})
        reg.addCopy({t, false, QString(folder) + "/kopia.zip", 1, 1});
    const auto targets = reg.targets();
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].folder, "/a");
    EXPECT_EQ(targets[1].folder, "/b");
}

TEST(ArchiveRegister, MissingOrDamagedFilesAreAnEmptyHistory) {
    ArchiverFixture f;
    const ArchiveRegister reg(f.program());
    EXPECT_TRUE(reg.copies().empty());
    EXPECT_TRUE(reg.restores().empty());
    EXPECT_TRUE(reg.targets().empty());

    // The length 4 is given because the first byte is zero and would otherwise end the string. Of
    // the lines that look like records, one has an impossible date and one has six fields instead
    // of five; both are skipped without losing the good one between them.
    f.write("Admini/data_ar.dat", QByteArray("garbage\n") + QByteArray("\x00\xff\xfe\n", 4) +
                                      "2026-13-45 99:00:00\tK\t/x.zip\t1\t1\n"
                                      "2026-10-01 12:00:00\tK\t/good.zip\t5\t6\n"
                                      "2026-10-01 12:00:00\tK\ttoo\tmany\tfields\t!\n");
    // The same object found no copies before the file was written, so the register is read anew on
    // each call.
    ASSERT_EQ(reg.copies().size(), 1u);
    EXPECT_EQ(reg.copies()[0].archive, "/good.zip");
    QDir(f.program()).mkpath("Admini/data_or.dat");  // a folder in its place
    EXPECT_TRUE(reg.restores().empty());

    ArchiveRegister(f.program()).addCopy({QDateTime(QDate(2026, 10, 2), QTime(9, 0)), false, "/next.zip", 1, 1});
    // The one readable line plus the one just added.
    EXPECT_EQ(reg.copies().size(), 2u) << "a damaged register is continued, not refused";
}

TEST(ArchiveRegister, TheEditorsClearingRemovesEveryFileTheArchiverKeeps) {
    ArchiverFixture f;
    ArchiveRegister reg(f.program());
    const QDateTime t(QDate(2026, 10, 1), QTime(12, 0));
    // One copy and one restore are both needed for every file in fileNames to exist.
    reg.addCopy({t, false, "/media/usb/kopia.zip", 1, 1});
    reg.addRestore({t, "/media/usb/kopia.zip", 1, "/home/zabezpieczenie.zip"});
    // Checked before clearing, as the later absence proves nothing about a file that was never
    // there. Looping over fileNames also covers a name added to that list later.
    for (const QString& name : ArchiveRegister::fileNames)
        ASSERT_TRUE(QFile::exists(f.file("Admini/" + name))) << name.toStdString();

    adminoperations::clearArchiveRegister(f.program());

    for (const QString& name : ArchiveRegister::fileNames)
        EXPECT_FALSE(QFile::exists(f.file("Admini/" + name))) << name.toStdString();
    EXPECT_TRUE(reg.copies().empty());
    EXPECT_TRUE(reg.restores().empty());
    EXPECT_TRUE(reg.targets().empty());
    EXPECT_TRUE(reg.sources().empty());
}
