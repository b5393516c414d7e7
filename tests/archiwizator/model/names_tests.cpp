/*
 * Checks that Polish file names survive copying, inspection and restoring, whatever the locale or
 * the tool that packed them. The first test switches the whole process to the C locale, the second
 * runs the real program as a separate process, and the third restores archives made by Python, zip
 * and 7z. Names are compared as sorted lists from inspectArchive, and contents are read back after
 * a restore.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiveinspection.h"
#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/restore.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <clocale>

namespace {

const QString diploma = QStringLiteral("Dyplomy/Świadectwo ósmej klasy.dyp");
// Contains all nine Polish letters with diacritics in lower case, so a wrong code table would
// spoil at least one of them.
const QString note = QStringLiteral("Notatki/Zażółć gęślą jaźń.dat");

QStringList fileNames(const ArchiveContents& contents) {
    QStringList names;
    // Folder entries are left out because tools differ in whether they store them. Sorting makes
    // the order of packing irrelevant.
    for (const ArchiveContents::Item& item : contents.items)
        if (!item.folder)
            names << item.name;
    names.sort();
    return names;
}

// What a scheduled copy gets: the "C" locale in the whole process.
class CLocale {
public:
    // setlocale returns a pointer into storage that a later call may overwrite, so the name is
    // copied into saved_ before the body changes the locale.
    CLocale() : saved_(std::setlocale(LC_ALL, nullptr)) { std::setlocale(LC_ALL, "C"); }
    ~CLocale() { std::setlocale(LC_ALL, saved_.constData()); }

private:
    QByteArray saved_;
};

// Returns void because the ASSERT macros need it. A failed one leaves only this function, and the
// calling test goes on.
void run(const QString& program, const QStringList& arguments, const QString& folder) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << program.toStdString() << " did not run";
    ASSERT_EQ(process.exitCode(), 0) << program.toStdString() << ": " << process.readAllStandardError().toStdString();
}

// Polish file names in the two folders, in a scratch folder outside the program folder.
QString sourceTree(const ArchiverFixture& f) {
    const QString source = f.outside() + "/źródło";
    for (const QString& name : {diploma, note}) {
        QDir().mkpath(QFileInfo(source + "/" + name).absolutePath());
        QFile file(source + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // Each file holds its own name, so the content read after a restore also shows that it
        // ended up under the right name.
        file.write(name.toUtf8());
    }
    return source;
}

}  // namespace

TEST(Names, PolishNamesAreCopiedAndRestoredInTheCLocale) {
    ArchiverFixture f;
    f.write(diploma, "diploma");
    f.write(note, "note");
    // Declared after the files are written, so only copying, inspecting and restoring run in the C
    // locale. The destructor puts the old locale back even if one of them throws.
    const CLocale locale;
    const CreatedArchive copy = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {});
    EXPECT_EQ(fileNames(inspectArchive(copy.path, f.config())), QStringList({diploma, note}));
    // Without this change the last check would pass even if the restore wrote nothing.
    f.write(diploma, "changed");
    restoreArchive(f.config(), copy.path, ArchiverFixture::when, {});
    EXPECT_EQ(f.read(diploma), "diploma");
}

TEST(Names, ScheduledCopyWithAnEmptyEnvironmentTakesPolishNames) {
    ArchiverFixture f;
    f.write(diploma, "diploma");
    QProcess process;
    process.setProcessEnvironment(QProcessEnvironment());  // as `env -i` and cron give it
    process.setWorkingDirectory(f.program());
    process.start(ARCHIWIZATOR_PROGRAM, {"--create", f.stick()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    // The program prints the path of the new copy on its standard output, followed by a line end
    // that trimmed() removes.
    const QString path = QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    EXPECT_EQ(fileNames(inspectArchive(path, f.config())), QStringList({diploma}));
}

TEST(Names, ArchivesMadeByOtherToolsKeepTheirPolishNames) {
    ArchiverFixture f;
    const QString source = sourceTree(f);
    struct Tool {
        const char* what;
        QString program;
        QStringList arguments;
    };
    // Polish Windows' compressed folders: CP852 names without the UTF-8 flag.
    const QString cp852Writer = QStringLiteral(
        "import sys, zipfile\n"
        "class Dos(zipfile.ZipInfo):\n"
        "    def _encodeFilenameFlags(self):\n"
        "        return self.filename.encode('cp852'), self.flag_bits\n"
        "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
        "    for name in sys.argv[2:]:\n"
        "        info = Dos(name)\n"
        "        info.create_system = 0\n"
        "        info.compress_type = zipfile.ZIP_DEFLATED\n"
        "        z.writestr(info, open(name, 'rb').read())\n");
    const Tool tools[] = {
        {"Python zipfile, CP852", "/usr/bin/python3", {"-c", cp852Writer, f.stick() + "/python.zip", diploma, note}},
        {"Info-ZIP zip", "zip", {"-q", "-r", f.stick() + "/infozip.zip", "Dyplomy", "Notatki"}},
        {"7z", "7z", {"a", "-tzip", "-bd", f.stick() + "/7z.zip", "Dyplomy", "Notatki"}},
    };
    for (const Tool& tool : tools) {
        SCOPED_TRACE(tool.what);
        // Runs in the source folder, so the relative names given to the tools become the entry
        // names, beginning with Dyplomy or Notatki.
        run(tool.program, tool.arguments, source);
        // The archive is deleted at the end of each round, so the first entry is the one just
        // made. If the tool made nothing, value(0) gives an empty name instead of reading past the
        // list.
        const QString archive = QDir(f.stick()).filePath(entriesIn(f.stick()).value(0));
        EXPECT_EQ(fileNames(inspectArchive(archive, f.config())), QStringList({diploma, note}));
        restoreArchive(f.config(), archive, ArchiverFixture::when, {});
        EXPECT_EQ(f.read(diploma), diploma.toUtf8());
        EXPECT_EQ(f.read(note), note.toUtf8());
        // Removed so that the next tool's archive has to bring the files back itself.
        QFile::remove(f.file(diploma));
        QFile::remove(f.file(note));
        QFile::remove(archive);
    }
}
