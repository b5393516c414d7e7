/*
 * Runs the built archiver without a display and checks its command line from outside: exit code,
 * both output streams and the files left behind. The archiwizator helper starts the process in a
 * given working folder and returns an Outcome; tables of cases cover answers to common options and
 * refusals, each with a snapshot before and after. The last test prepares a half-finished restore
 * and its journal, and expects the next --create to complete it before copying.
 */
#include "archiverfixture.h"

#include "archiwizator/model/archiveregister.h"
#include "archiwizator/model/restorejournal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// The real program, started as a scheduler would: no display, no Qt platform chosen.
Outcome archiwizator(const QString& folder, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(ARCHIWIZATOR_PROGRAM, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

}  // namespace

TEST(CreateCommand, WritesTheCopyAndPrintsItsPath) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "diploma");
    const Outcome run = archiwizator(f.program(), {"--create", f.stick()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Standard output must hold the path and nothing else, since all of it is used as a file name
    // below.
    const QString path = run.out.trimmed();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("kopia-laurex-")) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), f.stick());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ArchiveRegister(f.program()).copies().size(), 1u);
    EXPECT_TRUE(run.err.isEmpty());
}

TEST(CreateCommand, TakesTheProgramFolderFromTheOptionAndTheTargetFromTheCurrentDirectory) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "diploma");
    // The working folder is the scratch folder, which has no configuration of its own, so the
    // program folder can come only from the option. "pendrive" resolves to stick() from there;
    // counted from the program folder it would name a folder that does not exist.
    const Outcome run = archiwizator(f.outside(), {"--program-folder", f.program(), "--create", "pendrive"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(QFileInfo(run.out.trimmed()).absolutePath(), f.stick());
    EXPECT_EQ(ArchiveRegister(f.program()).copies().size(), 1u);
}

TEST(ArchiverCommandLine, TheCommonOptionsAreAnsweredWithoutADisplay) {
    ArchiverFixture f;
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* out;  // contained in the standard output
        const char* err;  // contained in the standard error; "" for none at all
    };
    // --help wins over --create in the second row: it is answered with code 0 and no copy appears
    // on the stick. A missing or empty folder name is a wrong command line, code 2.
    const Case cases[] = {
        {{"--help"}, 0, "--create FOLDER_DOCELOWY", ""},
        {{"--create", f.stick(), "--help"}, 0, "Użycie: archiwizator [OPCJA]...", ""},
        {{"--version"}, 0, "archiwizator ", ""},
        {{"--program-folder"}, 2, "", "wymaga nazwy folderu"},
        {{"--create", f.stick(), "--program-folder="}, 2, "", "jest pusta"},
    };
    for (const Case& c : cases) {
        const std::string what = c.arguments.join(' ').toStdString();
        const auto before = snapshot(f.outside());
        const Outcome run = archiwizator(f.program(), c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.out))) << what << ": " << run.out.toStdString();
        // Each string contains the empty one, so silence on standard error needs a check of its
        // own.
        if (*c.err == '\0') {
            EXPECT_TRUE(run.err.isEmpty()) << what << ": " << run.err.toStdString();
        } else {
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.err))) << what << ": " << run.err.toStdString();
        }
        EXPECT_TRUE(sameFiles(before, snapshot(f.outside()))) << what;
    }
}

TEST(CreateCommand, FailsWithAPolishMessageAndLeavesNothing) {
    ArchiverFixture f;
    const QString noConfig = f.outside() + "/pusty";
    QDir().mkpath(noConfig);
    struct Case {
        const char* what;
        QString folder;
        QStringList arguments;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"no configuration", noConfig, {"--create", f.stick()}, 1, "Brak pliku konfiguracji"},
        {"inside program folder", f.program(), {"--create", "Dyplomy"}, 1, "leży w folderze programu"},
        {"missing target", f.program(), {"--create", f.outside() + "/nie ma"}, 1, "nie istnieje"},
        {"no target", f.program(), {"--create"}, 2, "Użycie: archiwizator --create"},
        {"two targets", f.program(), {"--create", f.stick(), f.stick()}, 2, "Użycie"},
        {"program folder without configuration",
         f.outside(),
         {"--program-folder", noConfig, "--create", f.stick()},
         1,
         "Brak pliku konfiguracji"},
        {"program folder missing, not laid out",
         f.outside(),
         {"--create", f.stick(), "--program-folder", f.outside() + "/nie ma"},
         1,
         "Brak pliku konfiguracji"},
    };
    for (const Case& c : cases) {
        const auto before = snapshot(f.outside());
        const Outcome run = archiwizator(c.folder, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_TRUE(sameFiles(before, snapshot(f.outside()))) << c.what;
    }
}

TEST(CreateCommand, FinishesARestoreAKillLeftUnfinishedBeforeCopying) {
    ArchiverFixture f;
    f.write("Dyplomy/a.dyp", "old");
    f.write("Dyplomy/b.dyp", "new");  // renamed before the kill
    f.write("Dyplomy/.archiwizator-Ab12Cd", "new");
    // The journal lists moves from a temporary file to its final name. The first temporary file is
    // gone because b.dyp already has its new content; the second still waits, with a.dyp old. The
    // test puts neither of the two archives on disk.
    restorejournal::write(f.program(), {"/media/usb/kopia.zip",
                                        f.outside() + "/kopia-laurex-przed-przywroceniem-2026-12-16-0745.zip",
                                        {{f.file("Dyplomy/.archiwizator-Zz99Zz"), f.file("Dyplomy/b.dyp"), true},
                                         {f.file("Dyplomy/.archiwizator-Ab12Cd"), f.file("Dyplomy/a.dyp"), true}}});
    const Outcome run = archiwizator(f.program(), {"--create", f.stick()});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The notice goes to standard error, and the exit code is still 0.
    EXPECT_TRUE(run.err.contains("Dokończono")) << run.err.toStdString();
    EXPECT_EQ(f.read("Dyplomy/a.dyp"), "new");
    // An exact list, so a temporary file left behind would fail it; the journal has to be gone as
    // well.
    EXPECT_EQ(entriesIn(f.file("Dyplomy")), QStringList({"a.dyp", "b.dyp"}));
    EXPECT_FALSE(QFile::exists(f.file("archiwizator_przywracanie.dat")));
}
