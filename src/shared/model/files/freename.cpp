/*
 * Finds a free numbered name by listing the folder once, case-folded, and counting up. Claiming
 * repeats that search with a fresh listing after each lost claim.
 */
#include "shared/model/files/freename.h"

#include "shared/model/files/programpath.h"

#include <QDir>
#include <QSet>

namespace files {
namespace {

struct Free {
    QString name;
    int number;
};

Free firstFreeFrom(const QString& folder, const NameFor& nameFor, int first) {
    const QDir dir(folder);
    QSet<QString> taken;
    for (const QString& entry :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted))
        taken.insert(entry.toCaseFolded());
    // Nothing else ends this loop, so nameFor must give a different name for each number.
    for (int number = first;; ++number) {
        const QString name = nameFor(number);
        // Asked directly too: a folder may let names through without listing them.
        if (!taken.contains(name.toCaseFolded()) && !programpath::exists(dir.filePath(name)))
            return {name, number};
    }
}

}  // namespace

QString firstFreeName(const QString& folder, const NameFor& nameFor) { return firstFreeFrom(folder, nameFor, 1).name; }

QString claimFreeName(const QString& folder, const NameFor& nameFor, const std::function<bool(const QString&)>& claim) {
    for (int first = 1;;) {
        const Free free = firstFreeFrom(folder, nameFor, first);
        const QString path = QDir(folder).filePath(free.name);
        if (claim(path))
            return path;
        // If the claim on number 3 is lost, the next search starts at 4, so a refused name is not
        // offered again.
        first = free.number + 1;
    }
}

}  // namespace files
