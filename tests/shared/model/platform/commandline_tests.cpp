/*
 * Covers both ends of starting a program: splitting a Windows command line and finding the file to
 * run, then turning the started process's own argc and argv into a list. Parsing is checked from a
 * table. The search runs over one-line scripts in a ProgramFolder, so the returned path tells
 * which copy won.
 */
#include "shared/model/platform/commandline.h"
#include "shared/model/platform/programarguments.h"
#include "tests/support/programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(CommandLine, ParsesWindowsStyleQuoting) {
    struct Case {
        QString line;
        QString program;
        QStringList arguments;
    };
    // Empty quotes still make an argument and \" is a literal quote, so p "" "a\"b" yields an
    // empty string and a"b. Backslashes with no quote after them stay doubled, and an unclosed
    // quote runs to the end of the line.
    const Case cases[] = {
        {"notes.exe", "notes.exe", {}},
        {"terminy.exe \"Moje zadania\"", "terminy.exe", {"Moje zadania"}},
        {"  archiwizator.exe  ", "archiwizator.exe", {}},
        {"\"C:\\Program Files\\x.exe\" a  b", "C:\\Program Files\\x.exe", {"a", "b"}},
        {"p \"\" \"a\\\"b\"", "p", {"", "a\"b"}},
        {"p a\\\\b", "p", {"a\\\\b"}},
        {"p \"niedomknięty", "p", {"niedomknięty"}},
        {"", "", {}},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = CommandLine::parse(c.line);
        EXPECT_EQ(parsed.program, c.program) << c.line.toStdString();
        EXPECT_EQ(parsed.arguments, c.arguments) << c.line.toStdString();
    }
}

namespace {

// setPermissions replaces the whole mode and leaves no write bit, so the content has to go in
// first.
void putProgram(const ProgramFolder& folder, const QString& path) {
    folder.write(path, "#!/bin/sh\n");
    QFile::setPermissions(folder.file(path), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
}

}  // namespace

// The program folder is the current directory; the executable's own folder is "bin".
TEST(CommandLine, FindsProgramsBesideTheExecutableThenInTheProgramFolderThenOnPath) {
    // notes lies in both folders, so the copy in bin has to win. sh is normally on PATH as well,
    // so getting the folder's copy shows that PATH comes last.
    ProgramFolder folder({"bin"});
    putProgram(folder, "bin/notes");
    putProgram(folder, "notes");
    putProgram(folder, "terminy");
    putProgram(folder, "sh");
    EXPECT_EQ(locateProgram("notes.exe", folder.file("bin")), folder.file("bin/notes"));
    EXPECT_EQ(locateProgram("terminy.exe", folder.file("bin")), folder.file("terminy"));
    EXPECT_EQ(locateProgram("sh.exe", folder.file("bin")), folder.file("sh"));
    // The search is case-sensitive: NOTES gives an empty string although notes exists twice.
    EXPECT_EQ(locateProgram("NOTES", folder.file("bin")), QString());
    EXPECT_EQ(locateProgram("no-such-program.exe", folder.file("bin")), QString());
    EXPECT_FALSE(locateProgram("cat.exe", folder.file("bin")).isEmpty());  // from PATH
}

TEST(ProgramArguments, AreTakenAsGivenAndLeaveQtTheProgramNameAlone) {
    // QApplication would take -style, -platform and -session for itself; here they must come back
    // as plain arguments, as must an empty string.
    const std::vector<std::vector<std::string>> commandLines = {
        {"notes"},
        {"notes", "-reverse", "abc"},
        {"notes", "-style", "fusion", "-platform", "xcb", "-session", "s1"},
        {"notes", "Żaneta Kowalska", ""},
    };
    for (const std::vector<std::string>& words : commandLines) {
        // argv points into these copies, so storage must not change size once the pointers are
        // taken.
        std::vector<std::string> storage = words;
        std::vector<char*> argv;
        for (std::string& word : storage)
            argv.push_back(word.data());
        int argc = static_cast<int>(argv.size());
        QStringList expected;
        for (std::size_t i = 1; i < words.size(); ++i)
            expected << QString::fromStdString(words[i]);
        EXPECT_EQ(takeProgramArguments(argc, argv.data()), expected);
        EXPECT_EQ(argc, 1);
        EXPECT_STREQ(argv[0], "notes");
    }
}
