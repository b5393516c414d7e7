#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The options both programs take before their windows open. Anything else on the
// command line is left, in order, for the program itself (the notes program's label
// and prefix); after "--" nothing counts as an option.
struct StartOptions {
    enum class Action { Run, Help, Version, Error };

    Action action = Action::Run;
    QString programFolder;  // as given; empty: the current directory stays the program folder
    QStringList arguments;
    QString error;  // what is wrong, for Action::Error

    // `words`: the command line without the program name.
    static StartOptions parse(const QStringList& words);
};

// How `--help` describes a program.
struct ProgramUsage {
    QString name;
    QString summary;
    QString operands;      // e.g. "[ETYKIETA [PRZEDROSTEK]]"; empty when it takes none
    QString operandsHelp;  // lines explaining the operands
    // What --program-folder does for this program.
    QString programFolderHelp = QStringLiteral(
        "trzyma dane programu w podanym folderze; gdy go nie ma,\n"
        "tworzy go razem z podfolderami i wzorami dyplomów");
};

QString helpText(const ProgramUsage& usage);
QString versionText(const ProgramUsage& usage);

// Answers --help, --version and a faulty command line on the terminal. Returns the
// exit code when the program should end here, nothing when it should start.
std::optional<int> answerOnTerminal(const StartOptions& options, const ProgramUsage& usage);
