/*
 * Sorts the command line into options and plain arguments, and writes the terminal answers.
 * Parsing only records an action and its data; answerOnTerminal later prints the matching text and
 * turns the action into an exit code, or into no value when the program should start. An unknown
 * option is not an error here: it stays among the arguments.
 */
#include "shared/model/startup/startoptions.h"

#include "shared/model/product/product_settings.h"

#include <cstdio>

namespace {

const QString folderOption = QStringLiteral("--program-folder");

}  // namespace

StartOptions StartOptions::parse(const QStringList& words) {
    StartOptions options;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words.at(i);
        if (optionsEnded) {
            options.arguments << word;
        } else if (word == QLatin1String("--")) {
            optionsEnded = true;
        } else if (word == QLatin1String("--help")) {
            // The first of --help and --version wins. Parsing goes on, so a faulty folder option
            // later in the line still turns the action into an error.
            if (options.action == Action::Run)
                options.action = Action::Help;
        } else if (word == QLatin1String("--version")) {
            if (options.action == Action::Run)
                options.action = Action::Version;
        } else if (word == folderOption || word.startsWith(folderOption + QLatin1Char('='))) {
            // Longer than the bare option means the value follows "=" in the same word.
            // "--program-folders" matches neither form and is kept as an argument.
            const bool attached = word.size() > folderOption.size();
            if (!attached && i + 1 >= words.size()) {
                options.action = Action::Error;
                options.error = QStringLiteral("Opcja %1 wymaga nazwy folderu.").arg(folderOption);
                return options;
            }
            // The attached value starts one past the "=". Otherwise the next word is consumed
            // whatever it looks like, even "--help". "--program-folder=" gives an empty name and
            // is refused below.
            options.programFolder = attached ? word.mid(folderOption.size() + 1) : words.at(++i);
            if (options.programFolder.isEmpty()) {
                options.action = Action::Error;
                options.error = QStringLiteral("Nazwa folderu po opcji %1 jest pusta.").arg(folderOption);
                return options;
            }
        } else {
            options.arguments << word;
        }
    }
    return options;
}

QString helpText(const ProgramUsage& usage) {
    QString text = QStringLiteral("Użycie: %1 [OPCJA]...").arg(usage.name);
    if (!usage.operands.isEmpty())
        text += QLatin1Char(' ') + usage.operands;
    text += QStringLiteral("\n%1\n\n").arg(usage.summary);
    if (!usage.operandsHelp.isEmpty())
        text += usage.operandsHelp + QStringLiteral("\n\n");
    // As wide as "  --program-folder FOLDER  " (2 + 16 + 1 + 6 + 2 = 27), so the further lines of
    // the description align under the first.
    const QString indent(27, u' ');
    text += QStringLiteral("Opcje:\n  --program-folder FOLDER  ") +
            usage.programFolderHelp.split(u'\n').join(QLatin1Char('\n') + indent) + QLatin1Char('\n');
    text += QStringLiteral(
        "                           (znak ~ na początku oznacza folder domowy)\n"
        "  --help                   pokazuje tę pomoc i kończy pracę\n"
        "  --version                pokazuje wersję programu i kończy pracę\n"
        "\n"
        "Bez opcji --program-folder folderem programu jest bieżący katalog.\n");
    return text;
}

QString versionText(const ProgramUsage& usage) {
    return QStringLiteral("%1 %2\n%3\n")
        .arg(usage.name, QString::fromUtf8(product::version), QString::fromUtf8(product::makerName));
}

std::optional<int> answerOnTerminal(const StartOptions& options, const ProgramUsage& usage) {
    switch (options.action) {
    case StartOptions::Action::Run: return std::nullopt;
    case StartOptions::Action::Help: std::fputs(helpText(usage).toLocal8Bit().constData(), stdout); return 0;
    case StartOptions::Action::Version: std::fputs(versionText(usage).toLocal8Bit().constData(), stdout); return 0;
    case StartOptions::Action::Error:
        // Errors go to stderr with exit code 2, while requested texts go to stdout with 0.
        std::fprintf(stderr, "%s: %s\nWięcej informacji: %s --help\n", qPrintable(usage.name),
                     options.error.toLocal8Bit().constData(), qPrintable(usage.name));
        return 2;
    }
    return 2;
}
