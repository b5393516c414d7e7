#pragma once

#include <QLockFile>
#include <QString>

#include <vector>

// A restore puts its files in place by renames, which a kill or a power cut may
// stop half way. Before the first rename it writes down what it is about to do; at
// the next start of the archiver or the editor an unfinished restore is completed,
// or, when that cannot be done, undone from the safety copy.
namespace restorejournal {

struct Step {
    QString staged;         // the file written beside its place
    QString destination;    // the place it is renamed onto
    bool replaces = false;  // whether a file was there before
};

struct Journal {
    QString archive;
    QString safetyCopy;
    std::vector<Step> steps;  // in the order of the renames
};

// One restore at a time in a program folder: held for the whole of a restore and
// while an unfinished one is finished.
class Lock {
public:
    explicit Lock(const QString& programFolder);
    bool taken() const { return taken_; }

private:
    QLockFile lock_;
    bool taken_ = false;
};

// Written safely into the program folder. Throws IoError.
void write(const QString& programFolder, const Journal& journal);
void remove(const QString& programFolder);

// Puts the program folder back as it was before the journal's renames: replaced
// files from the safety copy, new files removed, staged files removed. Throws
// AppError; the journal then stays for another try.
void rollBack(const QString& programFolder, const Journal& journal);

// Completes or undoes a restore a previous run left unfinished, and says in Polish
// which it did; an empty text when there was none. Throws AppError when neither
// could be done (the journal stays).
QString finishUnfinished(const QString& programFolder);

}  // namespace restorejournal
