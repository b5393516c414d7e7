/*
 * Feeds restoreArchive archives it must refuse, then two from other computers that it must accept.
 * A refusal is judged by its effect: a snapshot taken just before the restore has to match one
 * taken after it, so a message alone is not enough. The cases come from a table whose entries go
 * through writeTestZip and, where a case has one, a patch of the finished file. The later tests
 * cover damaged or missing archives, a linked folder in the program's own tree, and folder names
 * that differ only in case.
 */
#include "archiverfixture.h"
#include "testzip.h"

#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/restore.h"
#include "shared/model/core/apperror.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = TestEntry::Kind;

// Comes first in each hostile case, so the archive always holds one entry that could be restored.
// Some cases also rely on its exact name: "Dyplomy/a.dyp" is what the repeated name and the
// DYPLOMY spelling collide with.
const TestEntry harmless{"Dyplomy/a.dyp", "a diploma"};

// One archive to refuse. The patch is optional and changes the bytes of the zip already written,
// for entries that are made by editing the finished archive.
struct Case {
    const char* what;
    std::vector<TestEntry> entries;
    // Part of the expected message, in UTF-8. It ties a case to its own check: without it, an
    // archive refused for some other reason would still pass.
    const char* reason;
    std::function<void(const QString&)> patch = {};
};

std::vector<Case> hostileCases() {
    // Several values sit just past a rule. "Dyplomy/../../poza.txt" goes down one step and up two,
    // so it ends beside the program folder. DyplomyStare begins like Dyplomy, which catches a
    // comparison of prefixes without the slash. The name of 256 letters is one byte over 255. The
    // long path has steps of only 250 bytes, so the name rule does not apply, but 8 + 20 * 250 +
    // 19 + 6 gives 5033 bytes. The claimed size is 4294967280 bytes for 1000 real ones.
    return {
        {"parent step", {harmless, {"../poza.txt", "x"}}, "wychodzi poza folder programu"},
        {"parent step inside", {harmless, {"Dyplomy/../../poza.txt", "x"}}, "wychodzi poza folder programu"},
        {"backslash parent step", {harmless, {"Dyplomy\\..\\..\\poza.txt", "x"}}, "wychodzi poza folder programu"},
        {"absolute", {harmless, {"/tmp/poza.txt", "x"}}, "ścieżkę bezwzględną"},
        {"drive letter", {harmless, {"C:/Windows/poza.txt", "x"}}, "ścieżkę bezwzględną"},
        {"link", {harmless, {"Dyplomy/link", "/etc/passwd", Kind::Link}}, "dowiązaniem"},
        {"device",
         {harmless, {"Dyplomy/urządzenie", "x"}},
         "plikiem specjalnym",
         [](const QString& path) { markAsDevice(path, "Dyplomy/urządzenie"); }},
        {"other folder", {harmless, {"Inne/plik.dat", "x"}}, "poza archiwizowanymi folderami"},
        {"program folder top", {harmless, {"archiwizator_config.dat", "x"}}, "poza archiwizowanymi folderami"},
        {"other top folder entry", {harmless, {"Inne/", {}, Kind::Folder}}, "poza archiwizowanymi folderami"},
        {"folder named like a configured one",
         {harmless, {"DyplomyStare/", {}, Kind::Folder}},
         "poza archiwizowanymi folderami"},
        {"file in a folder named like a configured one",
         {harmless, {"DyplomyStare/a.dyp", "x"}},
         "poza archiwizowanymi folderami"},
        {"one file in two spellings of a configured folder",
         {harmless, {"DYPLOMY/a.dyp", "x"}},
         "różni się od niej tylko wielkością liter"},
        {"repeated name", {harmless, {"Dyplomy/a.dyp", "second"}}, "powtarza się"},
        {"file and folder",
         {harmless, {"Dyplomy/klasa", "file"}, {"Dyplomy/klasa/b.dyp", "inside"}},
         "jednocześnie plikiem i folderem"},
        {"claimed size",
         {harmless, {"Wzory/zera.wmf", QByteArray(1000, '\0')}},
         "daleko większy",
         [](const QString& path) { declareSize(path, "Wzory/zera.wmf", 0xfffffff0u); }},
        {"empty step", {harmless, {"Dyplomy//a.txt", "x"}}, "nieprawidłową nazwę"},
        {"control character", {harmless, {"Dyplomy/a\x01.txt", "x"}}, "nieprawidłową nazwę"},
        {"name over 255 bytes", {harmless, {"Dyplomy/" + QString(256, 'n'), "x"}}, "ma nazwę dłuższą"},
        {"path over 4 KB",
         {harmless, {"Dyplomy/" + QStringList(20, QString(250, 'k')).join('/') + "/a.dyp", "x"}},
         "ma ścieżkę dłuższą"},
    };
}

}  // namespace

TEST(HostileArchive, IsRefusedBeforeAnythingIsWritten) {
    ArchiverFixture f;
    // Differs from the content of the harmless entry, so that restoring even this one file would
    // show in the snapshots.
    f.write("Dyplomy/a.dyp", "current diploma");
    for (const Case& c : hostileCases()) {
        const QString path = f.stick() + "/wrogie.zip";
        // All cases share one path and one fixture, so the archive of the previous round has to go
        // first.
        QFile::remove(path);
        writeTestZip(path, c.entries);
        if (c.patch)
            c.patch(path);
        // Taken after the archive is written and patched, so that only the restore itself can make
        // a difference. Taking it anew in each round keeps one failed case from failing those
        // after it.
        const auto before = snapshot(f.outside());
        try {
            restoreArchive(f.config(), path, ArchiverFixture::when, {});
            ADD_FAILURE() << c.what << ": restored";
        } catch (const AppError& error) {
            // Only AppError is caught here. Another exception leaves the loop, fails the test and
            // skips the remaining cases.
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.reason)))
                << c.what << ": " << error.text().toStdString();
            EXPECT_TRUE(error.text().contains("Żaden plik nie został zmieniony")) << c.what;
        }
        EXPECT_TRUE(sameFiles(before, snapshot(f.outside()))) << c.what << ": no safety copy, register line or file";
    }
}

TEST(HostileArchive, DamagedOrForeignFilesAreRefused) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "current diploma");
    const QString path = f.stick() + "/kopia.zip";

    // Random bytes hardly compress, so the packed data stays near 5000 bytes and the offset used
    // below falls inside it. Zeros would shrink to a few bytes and the change would land
    // elsewhere. The fixed seed gives the same bytes in each run.
    QByteArray noise(5000, '\0');
    QRandomGenerator random(13);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    writeTestZip(path, {harmless, {"Notatki/001_notatki.dat", noise}});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // The first occurrence of the name is in the entry's local header, right before its data. The
    // name takes 23 bytes, so 2500 bytes from its start is about the middle of the data. XOR with
    // a value other than zero is sure to change the byte.
    bytes[bytes.indexOf("Notatki/001_notatki.dat") + 2500] ^= 0x55;  // in the packed data
    // readAll left the position at the end; without the seek a second archive would be appended
    // instead of the first being overwritten.
    file.seek(0);
    file.write(bytes);
    file.close();

    const QString notZip = f.stick() + "/notatka.zip";
    QFile text(notZip);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text, no archive");
    text.close();

    // In turn: a zip with one damaged entry, a text file, a path where nothing exists, and a
    // folder. In the first, the harmless entry is intact, yet it must not be restored either.
    for (const QString& archive : {path, notZip, f.stick() + "/brak.zip", f.stick()}) {
        const auto before = snapshot(f.outside());
        EXPECT_THROW(restoreArchive(f.config(), archive, ArchiverFixture::when, {}), std::runtime_error)
            << archive.toStdString();
        EXPECT_TRUE(sameFiles(before, snapshot(f.outside()))) << archive.toStdString();
    }
}

TEST(HostileArchive, RestoreDoesNotWriteThroughALinkedFolder) {
    ArchiverFixture f;
    const QString elsewhere = f.outside() + "/elsewhere";
    QDir().mkpath(elsewhere);
    // The link is in the program's own folder, not in the archive, whose names are all acceptable.
    // The refusal therefore has to come from looking at the disk.
    QFile::link(elsewhere, f.file("Dyplomy/klasa"));
    const QString path = f.stick() + "/kopia.zip";
    writeTestZip(path, {harmless, {"Dyplomy/klasa/b.dyp", "through the link"}});

    EXPECT_THROW(restoreArchive(f.config(), path, ArchiverFixture::when, {}), AppError);
    EXPECT_TRUE(entriesIn(elsewhere).isEmpty());
    // The fixture was given no a.dyp, so finding one would mean that the good entry stayed behind
    // after the refusal.
    EXPECT_FALSE(QFile::exists(f.file("Dyplomy/a.dyp")));
}

TEST(HostileArchive, ArchiveFromElsewhereWithOnlyOurFoldersIsRestored) {
    ArchiverFixture f;
    const QString path = f.stick() + "/z innego komputera.zip";
    writeTestZip(path, {{"Dyplomy/", {}, Kind::Folder},
                        harmless,
                        {"NOTATKI/001_notatki.dat", "note"},
                        {"Admini/data_ar.dat", "someone else's register"}});
    const RestoreResult result = restoreArchive(f.config(), path, ArchiverFixture::when, {});
    // Four entries but two files: neither the folder entry nor the register under Admini is
    // counted.
    EXPECT_EQ(result.files, 2);
    EXPECT_EQ(snapshot(f.program())["Dyplomy/a.dyp"], "a diploma");
    EXPECT_EQ(snapshot(f.program())["Notatki/001_notatki.dat"], "note") << "names meet folders without regard to case";
    // The test makes no copy itself, so the one listed was recorded during the restore.
    EXPECT_EQ(ArchiveRegister(f.program()).copies().size(), 1u) << "the register is ours, never restored";
}

TEST(HostileArchive, TopFoldersDifferingInCaseAreRestoredIntoTheConfiguredFolder) {
    ArchiverFixture f;
    const QString path = f.stick() + "/z dwóch komputerów.zip";
    writeTestZip(path, {{"dyplomy/", {}, Kind::Folder},
                        {"DYPLOMY/", {}, Kind::Folder},
                        {"dyplomy/a.dyp", "a"},
                        {"DYPLOMY/b.dyp", "b"},
                        {"DYPLOMY/klasa/c.dyp", "c"}});
    // Unlike the refused case with a.dyp in two spellings, the paths here stay distinct once the
    // top folders are merged, so nothing collides. Of five entries, two are folders, which leaves
    // three files.
    EXPECT_EQ(restoreArchive(f.config(), path, ArchiverFixture::when, {}).files, 3);
    // The complete listing shows that no second folder named dyplomy or DYPLOMY appeared beside
    // the configured one.
    EXPECT_EQ(entriesIn(f.program()),
              QStringList({"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory", "archiwizator_config.dat"}));
    const auto restored = snapshot(f.file("Dyplomy"));
    EXPECT_EQ(restored.at("a.dyp"), "a");
    EXPECT_EQ(restored.at("b.dyp"), "b");
    EXPECT_EQ(restored.at("klasa/c.dyp"), "c");
}
