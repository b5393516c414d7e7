/*
 * Checks how a command line splits into program and arguments, and how a program name leads to an
 * executable file. The search test puts a single script into bin, so a hit there is told apart
 * from one that had to come from elsewhere.
 */
#include "platform/commandline.h"
#include "programfolder.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(CommandLine, ParsesWindowsStyleQuoting) {
    struct Case {
        QString line;
        QString program;
        QStringList arguments;
    };
    // A run of spaces separates only once, so a  b gives two arguments and no empty one between
    // them; an empty argument needs its own quotes.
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

TEST(CommandLine, FindsProgramsBesideTheExecutableFirstWithOrWithoutExe) {
    ProgramFolder folder({"bin"});
    folder.write("bin/notes", "#!/bin/sh\n");
    QFile::setPermissions(folder.file("bin/notes"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(locateProgram("notes.exe", folder.file("bin")), folder.file("bin/notes"));
    EXPECT_EQ(locateProgram("NOTES", folder.file("bin")), QString());
    EXPECT_EQ(locateProgram("no-such-program.exe", folder.file("bin")), QString());
    // bin holds no sh, so the search has to go further. Where sh lives differs between systems,
    // hence the test only for a non-empty path.
    EXPECT_FALSE(locateProgram("sh.exe", folder.file("bin")).isEmpty());  // from PATH
}
