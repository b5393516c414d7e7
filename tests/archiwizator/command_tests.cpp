/*
 * Runs the built archiver as a child process and checks what its caller gets: exit code, standard
 * output, standard error and the files left behind. The tests lay out a scratch program folder
 * with ArchiverFixture, pass its paths to the archiwizator helper and judge the Outcome it
 * returns. A success prints the path of the new copy; a refusal prints a message on standard error
 * and leaves the scratch folder as it was.
 */
#include "archiverfixture.h"

#include "archiveregister.h"
#include "zipfile.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode;
    QString out;
    QString err;
};

// The real program, started as a scheduler would: no display, no Qt platform chosen;
// `locale` replaces the locale settings when given.
Outcome archiwizator(const QString& folder, const QStringList& arguments, const QString& locale = {}) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!locale.isEmpty()) {
        // keys() returns a list of its own, so variables can be removed while the loop runs; with
        // them gone, LC_ALL alone sets the locale.
        for (const QString& name : environment.keys())
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
                environment.remove(name);
        environment.insert("LC_ALL", locale);
    }
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.start(ARCHIWIZATOR_PROGRAM, arguments);
    // A run longer than 60 seconds fails the test here. EXPECT rather than ASSERT, because ASSERT
    // cannot be used in a function that returns a value.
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
    // The whole output, less its line end, is taken as the path, so one more printed line would
    // break the checks below.
    const QString path = run.out.trimmed();
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith("kopia-laurex-")) << path.toStdString();
    EXPECT_EQ(QFileInfo(path).absolutePath(), f.stick());
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_EQ(ArchiveRegister(f.program()).copies().size(), 1u);
    EXPECT_TRUE(run.err.isEmpty());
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
    // Code 1 stands for work that was refused, 2 for a wrong command line. The relative "Dyplomy"
    // counts from the working folder, here the program folder itself.
    const Case cases[] = {
        {"no configuration", noConfig, {"--create", f.stick()}, 1, "Brak pliku konfiguracji"},
        {"inside program folder", f.program(), {"--create", "Dyplomy"}, 1, "leży w folderze programu"},
        {"missing target", f.program(), {"--create", f.outside() + "/nie ma"}, 1, "nie istnieje"},
        {"no target", f.program(), {"--create"}, 2, "Użycie: archiwizator --create"},
        {"two targets", f.program(), {"--create", f.stick(), f.stick()}, 2, "Użycie"},
    };
    for (const Case& c : cases) {
        // outside() holds the program folder and the stick, so a half-written copy or a register
        // entry would show as a difference.
        const auto before = snapshot(f.outside());
        const Outcome run = archiwizator(c.folder, c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << c.what << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.what;
        EXPECT_TRUE(sameFiles(before, snapshot(f.outside()))) << c.what;
    }
}

// A scheduled job often runs in the C locale; the names in the copy are the files' own.
TEST(CreateCommand, CopiesPolishNamesInTheCLocaleOfAScheduledJob) {
    ArchiverFixture f;
    const QString name = QStringLiteral("Dyplomy/Żaneta Łój – 3b.dyp");
    f.write(name, "diploma");
    const Outcome run = archiwizator(f.program(), {"--create", f.stick()}, "C");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ZipReader copy(run.out.trimmed());
    QStringList names;
    for (ZipEntry entry; copy.next(entry);)
        names << entry.name;
    EXPECT_TRUE(names.contains(name)) << names.join(", ").toStdString();
}
