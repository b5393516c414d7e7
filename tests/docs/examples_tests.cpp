/*
 * Runs the command lines printed in two manual pages and compares the exit code and the files left
 * behind with a table of expectations. The lines are first extracted from the page sources and
 * must match the table's keys exactly, so neither pages nor table can gain a line alone. Each line
 * then goes through the shell in a newly stocked temporary home, after which its check inspects
 * that home. A second test looks for fixed Polish phrases in the output of --help.
 */
#include "archiwizator/model/archiverconfig.h"
#include "laurex/model/dyplom/diplomarecord.h"
#include "tests/support/tinywmf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>

// Every example the manual pages show, typed as a user would: through the shell, in
// the program folder ~/Laurex, with a USB stick at /media/pendrive.
namespace {

// The lines between .EX and .EE, as man shows them.
QStringList examplesOf(const QString& page) {
    // A failed open is reported but does not stop the function, since ASSERT needs a void return.
    // The page then yields no lines and the comparison with the table fails too.
    QFile file(QStringLiteral(SOURCE_DIR "/data/man/") + page);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        // The markers switch collecting on and off and are not collected themselves. The page
        // source writes a hyphen as \-, which has to become a plain one before the shell can run
        // the line.
        if (line == QLatin1String(".EX") || line == QLatin1String(".EE"))
            inside = line == QLatin1String(".EX");
        else if (inside)
            lines << QString(line).replace(QLatin1String("\\-"), QLatin1String("-"));
    }
    return lines;
}

// Owns a temporary folder that is deleted with the object, so what one command writes cannot reach
// the next example.
class Home {
public:
    // Folders come first, because opening a QFile for writing does not create its parent folder.
    Home() {
        for (const char* folder : {"Laurex/Admini", "Laurex/Dyplomy", "Laurex/Notatki", "Laurex/Wzory", "pendrive"})
            QDir(home_.path()).mkpath(folder);
        write("Laurex/Wzory/BDR_0001.wmf", tinyWmf());
        // The empty recipient is what makes --column matter: with it the batch is expected to end
        // with 0, without it with 2. The next diploma names its columns in the recipient line and
        // needs no --column.
        write("Laurex/Dyplomy/klasa.dyp", diploma(QString()));
        write("Laurex/Dyplomy/pochwala.dyp", diploma(QStringLiteral("dla {Imię} {Nazwisko}")));
        write("Laurex/Dyplomy/3b.csv", QStringLiteral("Imię;Nazwisko\nZofia;Żak\nJan;Kowalski\n").toUtf8());
        archiverconfig::write(path("Laurex"));
    }

    QString path(const QString& relative) const { return home_.filePath(relative); }
    QStringList files(const QString& folder) const { return QDir(path(folder)).entryList(QDir::Files, QDir::Name); }

    // The line run by the shell in ~/Laurex, the stick being a folder of the home.
    std::pair<int, QString> run(QString line) const {
        // Replaced in the text before the shell sees it, so nothing is written to a real stick.
        line.replace(QLatin1String("/media/pendrive"), path("pendrive"));
        QProcess shell;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The shell expands ~ from HOME, which turns ~/Laurex into the temporary folder.
        environment.insert("HOME", home_.path());
        // Put in front, so a bare program name finds the built program before an installed one.
        environment.insert("PATH", QFileInfo(LAUREX_PROGRAM).absolutePath() + ':' + environment.value("PATH"));
        // Without these variables the commands cannot borrow the desktop session or platform
        // plugin of whoever runs the tests.
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        shell.setProcessEnvironment(environment);
        shell.setWorkingDirectory(path("Laurex"));
        shell.start("/bin/sh", {"-c", line});
        EXPECT_TRUE(shell.waitForFinished(120000)) << line.toStdString();
        return {shell.exitCode(), QString::fromUtf8(shell.readAllStandardError())};
    }

private:
    // ASSERT_TRUE leaves only this function; the constructor goes on with the next file.
    void write(const QString& relative, const QByteArray& bytes) const {
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray diploma(const QString& recipient) {
        Diploma diploma = startDiploma();
        diploma.texts.header = QStringLiteral("Dyplom");
        diploma.texts.recipient = recipient;
        QByteArray record(diplomarecord::size, '\0');
        diplomarecord::store(record, diploma);
        return record;
    }

    QTemporaryDir home_;
};

struct Expected {
    int exitCode;
    std::function<void(const Home&)> check;
};

}  // namespace

TEST(DocumentedExamples, EveryExampleOfTheManualPagesDoesWhatItsPageSays) {
    // A map iterates in key order, so its keys can be compared with the sorted page lines. An
    // example shown twice would also fail, as a key occurs once.
    const std::map<QString, Expected> expected = {
        {"laurex --batch Dyplomy/klasa.dyp --list Dyplomy/3b.csv --column Nazwisko --pdf 3b.pdf",
         {0, [](const Home& h) { EXPECT_TRUE(QFileInfo::exists(h.path("Laurex/3b.pdf"))); }}},
        {"laurex --batch Dyplomy/klasa.dyp --list Dyplomy/3b.csv --pdf 3b.pdf",
         {2, [](const Home& h) { EXPECT_FALSE(QFileInfo::exists(h.path("Laurex/3b.pdf"))); }}},
        {"laurex --batch Dyplomy/pochwala.dyp --list Dyplomy/3b.csv --pdf-folder Dyplomy/3b",
         {0,
          [](const Home& h) {
              // One PDF per row, named after the filled recipient line: the row Jan;Kowalski gives
              // "dla Jan Kowalski.pdf". The listing is sorted by name, so Jan precedes Zofia
              // although the CSV has them the other way round.
              EXPECT_EQ(h.files("Laurex/Dyplomy/3b"),
                        (QStringList{"dla Jan Kowalski.pdf", QStringLiteral("dla Zofia Żak.pdf")}));
          }}},
        {"cd ~/Laurex && archiwizator --create /media/pendrive",
         {0, [](const Home& h) { EXPECT_EQ(h.files("pendrive").size(), 1); }}},
        {"archiwizator --program-folder ~/Laurex --create /media/pendrive",
         {0, [](const Home& h) { EXPECT_EQ(h.files("pendrive").size(), 1); }}},
        {"archiwizator --program-folder ~/nowy --create /media/pendrive",
         {1,
          [](const Home& h) {
              // A refused run must leave no trace: neither the mistyped folder nor an archive on
              // the stick.
              EXPECT_FALSE(QFileInfo::exists(h.path("nowy")));
              EXPECT_TRUE(h.files("pendrive").isEmpty());
          }}},
    };
    QStringList shown;
    for (const QString page : {"laurex.1", "archiwizator.1"})
        shown += examplesOf(page);
    QStringList known;
    for (const auto& [line, _] : expected)
        known << line;
    shown.sort();
    EXPECT_EQ(shown, known) << "an example of a manual page without its case here, or the other way round";

    for (const auto& [line, what] : expected) {
        SCOPED_TRACE(line.toStdString());
        const Home home;  // each example in a fresh home
        const auto [code, errors] = home.run(line);
        EXPECT_EQ(code, what.exitCode) << errors.toStdString();
        what.check(home);
    }
}

TEST(DocumentedExamples, HelpTextsSayWhatProgramFolderDoesForEachProgram) {
    struct Case {
        const char* command;
        const char* says;
    };
    // The phrases include the line breaks and indentation of the help text, so rewrapping it means
    // changing them here.
    const Case cases[] = {
        {"archiwizator --help", "musi już zawierać\n                           plik archiwizator_config.dat"},
        {"laurex --help", "Z --batch folder programu musi już istnieć"},
        {"laurex --help", "gdy go nie ma,\n                           tworzy go razem z podfolderami"},
    };
    for (const Case& c : cases) {
        QProcess program;
        program.start("/bin/sh", {"-c", QFileInfo(LAUREX_PROGRAM).absolutePath() + '/' + c.command});
        ASSERT_TRUE(program.waitForFinished(60000));
        EXPECT_TRUE(QString::fromUtf8(program.readAllStandardOutput()).contains(QString::fromUtf8(c.says)))
            << c.command << " does not say: " << c.says;
    }
}
