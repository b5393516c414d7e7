/*
 * Checks how the archiver's configuration record is turned into a program folder and a list of
 * folders with masks, and how damaged records are refused. Records come from
 * archiverconfig::buildRecord, mostly through ArchiverFixture, or from recordWith, which fills
 * chosen slots by hand. They go through ArchiveConfig::fromRecord or, as files, through
 * ArchiveConfig::read, whose AppError text is compared.
 */
#include "archiverfixture.h"

#include "archiveconfig.h"
#include "core/apperror.h"
#include "dyplom/archiverconfig.h"
#include "text/shortstring.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray recordWith(std::initializer_list<std::pair<int, QString>> texts) {
    // 52 slots of 201 bytes, 10452 in all, each with room for 200 characters of text. Slots count
    // from 1, so slot 2 starts at byte 201 and slot 52 at 10251; those not named stay zero.
    QByteArray record(52 * 201, '\0');
    for (const auto& [slot, text] : texts)
        shortstring::write(record, (slot - 1) * 201, 200, text);
    return record;
}

}  // namespace

TEST(ArchiveConfig, ReadsTheFoldersTheEditorWrites) {
    ArchiverFixture f;
    const ArchiveConfig config = f.config();
    EXPECT_EQ(config.programFolder, f.program());
    EXPECT_EQ(config.folderNames(), QStringList({"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory"}));
    for (const ArchiveConfig::Folder& folder : config.folders)
        EXPECT_EQ(folder.mask, "*.*");
}

TEST(ArchiveConfig, TakesBothSeparatorsAndMatchesFolderNamesWithoutCase) {
    ArchiverFixture f;
    const QString windowsStyle = QString(f.program()).replace('/', '\\');
    const ArchiveConfig config = ArchiveConfig::fromRecord(recordWith({
        {2, windowsStyle + "\\DYPLOMY\\*.dyp"},
        {3, f.program() + "/notatki/*.*"},
        {52, windowsStyle + "\\"},
    }));
    EXPECT_EQ(config.programFolder, f.program());
    // The record says DYPLOMY and notatki, yet the names come back as the folders on disk are
    // spelled.
    EXPECT_EQ(config.folderNames(), QStringList({"Dyplomy", "Notatki"}));
    EXPECT_EQ(config.folders[0].mask, "*.dyp");

    EXPECT_TRUE(config.folderOf("Dyplomy/a.DYP"));
    EXPECT_FALSE(config.folderOf("Dyplomy/a.txt"));
    EXPECT_TRUE(config.folderOf("Dyplomy/klasa 1/a.txt")) << "sub-folders go whole";
    EXPECT_TRUE(config.folderOf("Notatki/001_notatki.dat"));
    EXPECT_FALSE(config.folderOf("Wzory/BDR_0001.wmf"));
    EXPECT_FALSE(config.folderOf("Dyplomy"));
}

TEST(ArchiveConfig, MissingOrDamagedFileIsAPolishErrorAndTouchesNothing) {
    ArchiverFixture f;
    const QString p = f.program();
    struct Case {
        const char* what;
        QByteArray bytes;  // empty: no file at all
        const char* expected;
    };
    // Slot 52 names the program folder; slot 1, the program folder itself, does not count here as
    // a folder to save. The climbing mask goes up twice from Dyplomy, which ends in the parent of
    // the program folder.
    const Case cases[] = {
        {"missing", {}, "Brak pliku konfiguracji"},
        {"empty", QByteArray(""), "ma 0 bajtów zamiast 10452"},
        {"short", archiverconfig::buildRecord(p).left(10451), "ma 10451 bajtów"},
        {"long", archiverconfig::buildRecord(p) + 'x', "ma 10453 bajtów"},
        {"no program folder", recordWith({{2, p + "\\Dyplomy\\*.*"}}), "nie podaje folderu programu"},
        {"program folder gone", recordWith({{2, p + "x\\Dyplomy\\*.*"}, {52, p + "x"}}), "nie istnieje"},
        {"no folders", recordWith({{1, p + "\\"}, {52, p}}), "żadnego folderu"},
        {"folder elsewhere", recordWith({{2, "/etc/*.*"}, {52, p}}), "nie wskazuje folderu w folderze programu"},
        {"folder climbs out", recordWith({{2, p + "\\Dyplomy\\..\\..\\*.*"}, {52, p}}), "wychodzi poza"},
        {"cut folder", recordWith({{2, p + "\\Dyplomy\\"}, {52, p}}), "nie wskazuje folderu"},
    };
    const QString path = f.file("archiwizator_config.dat");
    for (const Case& c : cases) {
        QFile::remove(path);
        // Told apart by name, because the bytes of "missing" and "empty" both have length zero.
        if (strcmp(c.what, "missing") != 0)
            f.write("archiwizator_config.dat", c.bytes);
        const auto before = snapshot(f.outside());
        try {
            ArchiveConfig::read(path);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.expected)))
                << c.what << ": " << error.text().toStdString();
        }
        EXPECT_TRUE(sameFiles(before, snapshot(f.outside()))) << c.what;
    }

    // mkfifo fails on an existing path, hence the removal. Opening a pipe for reading normally
    // waits for a writer, which would hang the test.
    QFile::remove(path);
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_THROW(ArchiveConfig::read(path), AppError) << "a pipe is refused, not waited on";
}

TEST(ArchiveConfig, WindowsMasks) {
    struct Case {
        const char* name;
        const char* mask;
        bool matches;
    };
    // As on Windows, *.* also takes a name without a dot, and ? stands for one character: four of
    // them match 0001 but not 1.
    const Case cases[] = {
        {"historia.dat", "*.*", true},
        {"README", "*.*", true},
        {"a.DYP", "*.dyp", true},
        {"a.dyp.bak", "*.dyp", false},
        {"BDR_0001.wmf", "BDR_????.wmf", true},
        {"BDR_1.wmf", "BDR_????.wmf", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(matchesMask(c.name, c.mask), c.matches) << c.name << " " << c.mask;
}
