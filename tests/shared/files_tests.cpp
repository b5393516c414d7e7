/*
 * Checks the file layer on a folder on disk: records are read by length and replaced whole,
 * program paths are matched to the names on disk whatever their slashes and case, and free text
 * becomes a usable file name. The code in an IoError tells a short file, a missing file and a
 * missing folder apart.
 */
#include "files/ioerror.h"
#include "files/programpath.h"
#include "files/recordfile.h"
#include "files/safefilename.h"
#include "programfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

TEST(RecordFile, ReadsExactlyOneRecordAndRefusesShortFiles) {
    ProgramFolder folder{QStringList{}};
    folder.write("r.dat", QByteArray("0123456789"));
    EXPECT_EQ(recordfile::read(folder.file("r.dat"), 4), QByteArray("0123"));
    // Asking for 11 bytes of a 10-byte file must throw. FAIL is reached only if the call returns,
    // and it then ends the test.
    try {
        recordfile::read(folder.file("r.dat"), 11);
        FAIL() << "a short file must not read";
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::DiskRead);
        EXPECT_TRUE(e.text().contains(QStringLiteral("100")));
    }
    try {
        recordfile::read(folder.file("missing.dat"), 1);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::FileNotFound);
    }
    try {
        recordfile::read(folder.file("nofolder/x.dat"), 1);
        FAIL();
    } catch (const IoError& e) {
        EXPECT_EQ(e.code(), IoError::PathNotFound);
    }
}

TEST(RecordFile, WriteReplacesWholeAndAFailedWriteKeepsTheOldFile) {
    ProgramFolder folder({"sub"});
    const QString path = folder.file("sub/r.dat");
    recordfile::write(path, QByteArray("old record"));
    recordfile::write(path, QByteArray("new"));
    EXPECT_EQ(folder.read("sub/r.dat"), QByteArray("new"));

    // Only the folder loses its write permission, not the file. On Unix an overwrite in place
    // would still succeed, so the expected throw means that writing needs a new entry in the
    // folder.
    QFile::setPermissions(folder.file("sub"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFileInfo(folder.file("sub")).isWritable()) {
        GTEST_SKIP() << "running as a user who can write anywhere";
    }
    EXPECT_THROW(recordfile::write(path, QByteArray("lost?")), IoError);
    EXPECT_EQ(folder.read("sub/r.dat"), QByteArray("new"));
}

TEST(ProgramPath, MatchesEveryComponentWithoutRegardToCase) {
    ProgramFolder folder({"Admini", "Wzory"});
    folder.write("Wzory/BDR_0001.wmf", "x");
    const QString base = folder.path();
    EXPECT_EQ(programpath::resolve(base, "\\Admini\\historia.dat"), base + "/Admini/historia.dat");
    EXPECT_EQ(programpath::resolve(base, "/Admini/historia.dat"), base + "/Admini/historia.dat");
    EXPECT_EQ(programpath::resolve(base, "ADMINI\\data_ar.dat"), base + "/Admini/data_ar.dat");
    EXPECT_EQ(programpath::resolve(base, "\\Wzory\\BDR_0001.WMF"), base + "/Wzory/BDR_0001.wmf");
    // Parts with no match on disk keep the caller's spelling and only the separators change, so a
    // new file gets the name asked for.
    EXPECT_EQ(programpath::resolve(base, "\\NOWY\\plik.dat"), base + "/NOWY/plik.dat");
    EXPECT_TRUE(programpath::exists(programpath::resolve(base, "wzory")));
    EXPECT_TRUE(programpath::exists(programpath::resolve(base, "\\WZORY\\bdr_0001.wmf")));
    EXPECT_FALSE(programpath::exists(programpath::resolve(base, "\\Wzory\\BDR_0002.wmf")));
}

TEST(SafeFileName, ANameBecomesAFileNameEveryFileSystemTakes) {
    struct Case {
        QString name, file;
    };
    // Forbidden characters become one underscore each, runs of blanks shrink to one, and outer
    // dots and blanks go. Device names are caught in lower case and with an extension too, but not
    // as a mere prefix, so CONRAD stays. If nothing is left the name is dyplom.
    const Case cases[] = {
        {QStringLiteral("Zofia Żółkiewska"), QStringLiteral("Zofia Żółkiewska")},
        {"Jan/Kowalski: 3\\b?", "Jan_Kowalski_ 3_b_"},
        {"a<b>c\"d|e*f\tg", "a_b_c_d_e_f_g"},
        {"  Anna   Nowak.. ", "Anna Nowak"},
        {"..ukryty", "ukryty"},
        {"CON", "_CON"},
        {"lpt1.txt", "_lpt1.txt"},
        {"CONRAD", "CONRAD"},
        {"", "dyplom"},
        {"...", "dyplom"},
        {QString(300, u'ą'), QString(100, u'ą')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(safeFileName(c.name), c.file) << c.name.toStdString();
}
