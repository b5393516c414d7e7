#pragma once

#include <QLockFile>
#include <QString>
#include <QStringList>

#include <vector>

// A restore puts its files in place by renames, which a kill or a power cut may
// stop half way. Before it writes anything into the program folder it writes down
// what it is about to do and which way it is going: back to the state before it
// until every file is staged, forward from the first rename, back again when a
// rename fails. At the next start of the archiver or the editor an unfinished
// restore is taken on the way its journal says, or, going forward, undone from the
// safety copy when that cannot be done.
namespace restorejournal {

struct Step {
    QString staged;         // the file written beside its place
    QString destination;    // the place it is renamed onto
    bool replaces = false;  // whether a file was there before
};

struct Journal {
    QString archive;
    QString safetyCopy;
    std::vector<Step> steps;     // in the order of the renames
    QStringList createdFolders;  // made by the restore, each after its parent
    QStringList stagingFolders;  // existing folders that receive staged files
    bool back = false;           // a journal that does not say so goes forward
    size_t renamed = 0;          // going back: how many steps had been renamed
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

// Puts the program folder back as it was before the restore, whose first `renamed`
// steps were renamed: replaced files from the safety copy, new files, staged files
// and the folders the restore made removed; then the journal goes. The journal says
// first that it goes back, so a kill meanwhile is undone further at the next start.
// Throws AppError or IoError; the journal then stays for another try.
void rollBack(const QString& programFolder, Journal journal, size_t renamed);

// Completes or undoes a restore a previous run left unfinished, removes what a
// killed restore left behind (its temporary files, its lock) and says in Polish
// what it did; an empty text when there was nothing to do. Throws AppError when the
// restore could be neither completed nor undone (the journal stays).
QString finishUnfinished(const QString& programFolder);

}  // namespace restorejournal
