/*
 * Checks the configuration record from both ends: what the editor's side writes, and what the
 * archiver's side reads from it or refuses. Records come from archiverconfig::buildRecord and
 * write, or slot by slot from recordWith, and are read through ArchiveConfig::fromRecord or, as
 * files, ArchiveConfig::read. Long program folders are a theme of their own, because the masks at
 * the end of their paths are then cut. Some tests go on to makeCopy and restoreArchive, to show
 * that the folders read are the ones saved.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiverconfig.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/restore.h"
#include "shared/model/core/apperror.h"
#include "shared/model/text/shortstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

QByteArray recordWith(std::initializer_list<std::pair<int, QString>> texts) {
    // The record is 52 slots of 201 bytes, 10452 in all, zero where no text is given. A slot takes
    // up to 200 characters; slot 51, for example, starts at byte 50 * 201 = 10050.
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
    EXPECT_EQ(config.folderNames(), QStringList({"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory", "FONT"}))
        << "slot 1, the program folder itself, stands for its FONT folder";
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
    EXPECT_EQ(config.folderNames(), QStringList({"Dyplomy", "Notatki"}));
    EXPECT_EQ(config.folders[0].mask, "*.dyp");

    // The mask *.dyp sorts files directly in Dyplomy, without regard to case; files in its
    // sub-folders belong whatever their names. The folder's own name is not a file in it.
    EXPECT_TRUE(config.folderOf("Dyplomy/a.DYP"));
    EXPECT_FALSE(config.folderOf("Dyplomy/a.txt"));
    EXPECT_TRUE(config.folderOf("Dyplomy/klasa 1/a.txt")) << "sub-folders go whole";
    EXPECT_TRUE(config.folderOf("Notatki/001_notatki.dat"));
    EXPECT_FALSE(config.folderOf("Wzory/BDR_0001.wmf"));
    EXPECT_FALSE(config.folderOf("Dyplomy"));
}

TEST(ArchiveConfig, WhatTheEditorWritesTheArchiverReadsBackOrRefusesWithTheEditorsWarning) {
    ArchiverFixture f;
    const QString base = f.outside() + "/";
    const auto ofLength = [&](int length) { return base + QString(length - base.size(), QLatin1Char('L')); };
    struct Case {
        const char* what;
        QString program;
        const char* refusal;  // null: read back whole
    };
    // A slot holds 200 characters: at 199 the separator still fits but no mask, at 200 the folder
    // alone fits, at 230 it does not. The Cyrillic name has no Windows-1250 form, whatever its
    // length.
    const Case cases[] = {
        {"Polish letters", base + QStringLiteral("Szkoła Żółć"), nullptr},
        {"masks cut, folder whole", ofLength(199), nullptr},
        {"folder filling its slot", ofLength(200), nullptr},
        {"folder longer than its slot", ofLength(230), "za długa"},
        {"letters outside Windows-1250", base + QStringLiteral("Школа"), "spoza strony kodowej Windows-1250"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& sub : archiverconfig::maskFolders)
            ASSERT_TRUE(QDir(c.program).mkpath(sub));
        archiverconfig::write(c.program);
        const QString path = c.program + "/archiwizator_config.dat";
        // The file keeps its full size even when the folder cannot be stored, so the refusal has
        // to come from the content and not from the length.
        EXPECT_EQ(QFileInfo(path).size(), archiverconfig::recordSize);
        const QString warning = archiverconfig::unstorableFolder(c.program);
        // Both outcomes are judged: a row without a refusal must be read back whole and cause no
        // warning, a row with one must end in the catch.
        try {
            const ArchiveConfig read = ArchiveConfig::read(path);
            EXPECT_EQ(c.refusal, nullptr) << "accepted";
            EXPECT_TRUE(warning.isEmpty());
            EXPECT_EQ(read.programFolder, c.program);
            EXPECT_EQ(read.folderNames(), archiverconfig::maskFolders + QStringList{"FONT"});
            for (const ArchiveConfig::Folder& folder : read.folders)
                EXPECT_EQ(folder.mask, "*.*") << folder.relative.toStdString();
        } catch (const AppError& error) {
            ASSERT_NE(c.refusal, nullptr) << error.text().toStdString();
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.refusal))) << error.text().toStdString();
            // The archiver's words are held against the editor's only where the editor has a
            // warning to give.
            if (!warning.isEmpty()) {
                EXPECT_EQ(error.text(), warning) << "the editor warned of what the archiver refuses";
            }
        }
    }
}

TEST(ArchiveConfig, MissingOrDamagedFileIsAPolishErrorAndTouchesNothing) {
    ArchiverFixture f;
    const QString p = f.program();
    struct Case {
        const char* what;
        QByteArray bytes;  // empty: no file at all
        const char* expected;
    };
    // Slot 1 is left empty in "no folders", because the program folder itself there would count as
    // its FONT folder.
    const Case cases[] = {
        {"missing", {}, "Brak pliku konfiguracji"},
        {"empty", QByteArray(""), "ma 0 bajtów zamiast 10452"},
        {"short", archiverconfig::buildRecord(p).left(10451), "ma 10451 bajtów"},
        {"long", archiverconfig::buildRecord(p) + 'x', "ma 10453 bajtów"},
        {"no program folder", recordWith({{2, p + "\\Dyplomy\\*.*"}}), "nie podaje folderu programu"},
        {"program folder gone", recordWith({{2, p + "x\\Dyplomy\\*.*"}, {52, p + "x"}}), "nie istnieje"},
        {"no folders", recordWith({{52, p}}), "żadnego folderu"},
        {"folder elsewhere", recordWith({{2, "/etc/*.*"}, {52, p}}), "nie wskazuje folderu w folderze programu"},
        {"folder climbs out", recordWith({{2, p + "\\Dyplomy\\..\\..\\*.*"}, {52, p}}), "wychodzi poza"},
        {"cut folder", recordWith({{2, p + "\\Dyplomy\\"}, {52, p}}), "nie wskazuje folderu"},
    };
    const QString path = f.file("archiwizator_config.dat");
    for (const Case& c : cases) {
        QFile::remove(path);
        // Both "missing" and "empty" have no bytes; only the name tells whether a file of length
        // zero is written.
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
    // *.* also takes README, which has no dot, and *.dyp has to match up to the end of the name,
    // so a.dyp.bak stays out. Each ? takes one character.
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

TEST(ArchiveConfig, DoubledAndDotStepsInAMaskNameTheFolderItself) {
    ArchiverFixture f;
    const QString p = f.program();
    // Doubled separators and single dots are dropped, so the slots give the same plain names as
    // the folders on disk.
    const ArchiveConfig config = ArchiveConfig::fromRecord(recordWith({
        {2, p + "\\\\Admini\\*.*"},
        {3, p + "//Dyplomy//*.dyp"},
        {4, p + "\\.\\Notatki\\.\\*.*"},
        {52, p + "\\"},
    }));
    EXPECT_EQ(config.folderNames(), QStringList({"Admini", "Dyplomy", "Notatki"}));
    EXPECT_EQ(config.folders[1].mask, "*.dyp");

    f.write("Admini/historia.dat", "history");
    // A round trip: the copy is made, the file changed and then restored, which works only if
    // copying and restoring see the same relative name.
    const CreatedArchive copy = makeCopy(config, f.stick(), ArchiverFixture::when, {});
    f.write("Admini/historia.dat", "changed");
    EXPECT_EQ(restoreArchive(config, copy.path, ArchiverFixture::when, {}).files, 1);
    EXPECT_EQ(f.read("Admini/historia.dat"), "history");
}

TEST(ArchiveConfig, TheMaskInTheLastSlotIsSaved) {
    ArchiverFixture f;
    // Slot 51 is the last one for masks, right before the program folder in slot 52; a loop ending
    // one short would lose it.
    const ArchiveConfig config =
        ArchiveConfig::fromRecord(recordWith({{51, f.program() + "\\Terminarz\\*.ics"}, {52, f.program()}}));
    EXPECT_EQ(config.folderNames(), QStringList({"Terminarz"}));
    f.write("Terminarz/Moje zadania.ics", "BEGIN:VCALENDAR");
    EXPECT_EQ(makeCopy(config, f.stick(), ArchiverFixture::when, {}).files, 1);
}

TEST(ArchiveConfig, MasksCutByALongProgramFolderStillNameTheirFolders) {
    ArchiverFixture f;
    const int base = f.outside().size() + 1;
    // 187: only the scheduler's mask is cut ("...\\Terminarz\\*."); 199: every mask is
    // cut to the program folder and one separator; 200: the folder fills slot 52.
    for (const int length : {187, 199, 200}) {
        SCOPED_TRACE(length);
        // At 187, \Terminarz\*.* adds 14 characters and makes 201, one too many, while
        // \Dyplomy\*.* adds 12 and makes 199, which fits.
        const QString program = f.outside() + "/" + QString(length - base, QLatin1Char('L'));
        ASSERT_EQ(program.size(), length);
        for (const QString& sub : archiverconfig::maskFolders)
            QDir(program).mkpath(sub);
        QFile file(program + "/Terminarz/Moje zadania.ics");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QFile config(program + "/archiwizator_config.dat");
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(archiverconfig::buildRecord(program));
        // Closing writes out the buffered bytes, without which the read below could find a short
        // file.
        config.close();

        const ArchiveConfig read = ArchiveConfig::read(program + "/archiwizator_config.dat");
        // At 199 and 200 the cut masks no longer carry a folder's name, yet the list has to be
        // whole.
        EXPECT_EQ(read.folderNames(), QStringList({"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory", "FONT"}));
        EXPECT_TRUE(read.folderOf("Terminarz/Moje zadania.ics"));
        QDir(program).removeRecursively();
    }
}

TEST(ArchiveConfig, AFolderTheRecordCannotHoldIsNamedAsTheCause) {
    ArchiverFixture f;
    struct Case {
        const char* what;
        QString program;
        QByteArray record;  // empty: as the editor writes it
        const char* expected;
    };
    const QString longFolder = f.outside() + "/" + QString(230 - f.outside().size(), QLatin1Char('L'));
    const QString cyrillic = f.outside() + QStringLiteral("/Школа");
    const QString p = f.program();
    // With p of n characters the third mask has n + 1 + (199 - n) = 200, filling the slot without
    // a mask of its own; the fourth has n + 6 + (195 - n) = 201, one more than fits. Both have to
    // be blamed on the length, not on a missing folder.
    const Case cases[] = {
        {"program folder over 200 characters", longFolder, {}, "za długa"},
        {"letters outside Windows-1250", cyrillic, {}, "spoza strony kodowej Windows-1250"},
        {"cut mask of no known folder", p, recordWith({{7, p + "/" + QString(199 - p.size(), 'x')}, {52, p}}),
         "za długa"},
        {"cut mask that is not the editor's", p,
         recordWith({{5, p + "/Inne/" + QString(195 - p.size(), 'x')}, {52, p}}), "za długa"},
    };
    for (const Case& c : cases) {
        // mkpath also creates the program folder itself, so the refusal cannot be for its absence.
        QDir(c.program).mkpath("Dyplomy");
        QFile file(c.program + "/archiwizator_config.dat");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.record.isEmpty() ? archiverconfig::buildRecord(c.program) : c.record);
        file.close();
        try {
            ArchiveConfig::read(c.program + "/archiwizator_config.dat");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const AppError& error) {
            EXPECT_TRUE(error.text().contains(QString::fromUtf8(c.expected)))
                << c.what << ": " << error.text().toStdString();
        }
    }
}

TEST(ArchiveConfig, TheProgramFolderSlotSavesTheNotesFontButNotTheWholeFolder) {
    ArchiverFixture f;
    f.write("FONT/font_velmar.dat", QByteArray(76, 'f'));
    // Neither a strange folder nor a file lying directly in the program folder may go into the
    // copy, so the count below is 1, the font file alone.
    f.write("obcy folder/plik.txt", "not the suite's");
    f.write("notatka.txt", "not the suite's");
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    EXPECT_EQ(copy.files, 1);
    f.write("FONT/font_velmar.dat", "changed");
    EXPECT_EQ(restoreArchive(f.config(), copy.path, ArchiverFixture::when, {}).files, 1);
    EXPECT_EQ(f.read("FONT/font_velmar.dat"), QByteArray(76, 'f'));
}
