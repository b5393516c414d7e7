/*
 * Splits a command line into words by backslash and quote rules, and finds the executable that a
 * program name stands for. The parser goes through the characters once, keeping two flags: whether
 * it is inside quotes and whether a word has begun. The lookup builds the possible file names
 * first, then tries them all in one place before moving to the next.
 */
#include "shared/model/platform/commandline.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

CommandLine CommandLine::parse(const QString& line) {
    QStringList words;
    QString word;
    bool inQuotes = false;
    bool inWord = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar ch = line.at(i);
        if (ch == QLatin1Char('\\')) {
            // Backslashes are literal unless they precede a quote.
            qsizetype slashes = 0;
            while (i < line.size() && line.at(i) == QLatin1Char('\\')) {
                ++slashes;
                ++i;
            }
            if (i < line.size() && line.at(i) == QLatin1Char('"')) {
                word += QString(slashes / 2, QLatin1Char('\\'));
                if (slashes % 2 == 1)
                    word += QLatin1Char('"');
                else
                    inQuotes = !inQuotes;
            } else {
                word += QString(slashes, QLatin1Char('\\'));
                // The run ended one character too far; stepping back lets the loop handle that
                // character itself.
                --i;
            }
            inWord = true;
        } else if (ch == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            // Marks a word even when nothing follows, so "" yields an empty argument.
            inWord = true;
        } else if (ch.isSpace() && !inQuotes) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += ch;
            inWord = true;
        }
    }
    // The last word has no space after it; an unclosed quote also ends here.
    if (inWord)
        words << word;

    CommandLine result;
    if (!words.isEmpty()) {
        result.program = words.takeFirst();
        result.arguments = words;
    }
    return result;
}

namespace {

QStringList candidateNames(const QString& program) {
    QStringList names{program};
    if (program.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive))
        names << program.left(program.size() - 4);
    return names;
}

bool isRunnable(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

}  // namespace

QString locateProgram(const QString& program, const QString& ownFolder) {
    if (program.isEmpty())
        return {};
    const QStringList names = candidateNames(program);
    // A name with a slash is already a path, so the folders and PATH are not searched.
    if (program.contains(QLatin1Char('/'))) {
        for (const QString& name : names)
            if (isRunnable(name))
                return QFileInfo(name).absoluteFilePath();
        return {};
    }
    for (const QString& folder : {ownFolder, QDir::currentPath()})
        for (const QString& name : names) {
            const QString local = QDir(folder).filePath(name);
            if (isRunnable(local))
                return local;
        }
    for (const QString& name : names) {
        const QString found = QStandardPaths::findExecutable(name);
        if (!found.isEmpty())
            return found;
    }
    return {};
}
