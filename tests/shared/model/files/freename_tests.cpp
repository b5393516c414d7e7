/*
 * Tests the search for a file name that no entry in a folder has yet. firstFreeName only looks,
 * asking a numbering function for name 1, 2, 3 and so on; claimFreeName also calls a create
 * function on the name it found and goes on when that reports the name as taken. The helpers here
 * supply the numbering, the entries that stand in the way and an exclusive create. The create
 * function's answer steers the search: true ends it, false moves it on and an exception stops it.
 */
#include "shared/model/files/freename.h"
#include "shared/model/files/ioerror.h"
#include "tests/support/programfolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// Number 1 is the plain name, "Dyplom.pdf", and 2 gives "Dyplom (2).pdf". The stem is captured by
// value because the returned function outlives this call.
files::NameFor numbered(const QString& stem) {
    return [stem](int n) { return n == 1 ? stem + ".pdf" : QStringLiteral("%1 (%2).pdf").arg(stem).arg(n); };
}

// "name" a file, "name/" a folder, "name@" a link to nothing.
void makeEntries(const ProgramFolder& folder, const QStringList& entries) {
    // The last character picks the kind of entry and is chopped off to get the name.
    for (const QString& entry : entries) {
        if (entry.endsWith(u'/'))
            QDir(folder.path()).mkdir(entry.chopped(1));
        else if (entry.endsWith(u'@'))
            QFile::link(folder.file("nowhere"), folder.file(entry.chopped(1)));
        else
            folder.write(entry, "zajęte");
    }
}

// An exclusive create: false when the name is taken.
bool createNew(const QString& path) {
    // NewOnly makes the look and the create a single step, so a file that appears just before is
    // never overwritten.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return true;
    // A failed open alone does not say why. If something has the name, the caller may try the next
    // one; otherwise, as with a missing folder, no other name would help and the error is thrown.
    if (QFile::exists(path))
        return false;
    throw IoError(IoError::DiskWrite, path);
}

}  // namespace

TEST(FreeName, TheFirstNumberNoEntryHasInAnyCase) {
    // A gap is used: with 1 and 3 taken, 2 is free. Folders and dangling links hold a name as much
    // as files do, letter case is ignored for Polish letters as well, and names that merely
    // resemble the wanted one do not count.
    const struct {
        QString stem;
        QStringList entries;
        QString free;
    } cases[] = {
        {"Dyplom", {}, "Dyplom.pdf"},
        {"Dyplom", {"Dyplom.pdf"}, "Dyplom (2).pdf"},
        {"Dyplom", {"dyplom.PDF", "DYPLOM (2).pdf", "dyplom (2).PDF"}, "Dyplom (3).pdf"},
        {"Dyplom", {"Dyplom.pdf", "Dyplom (3).pdf"}, "Dyplom (2).pdf"},
        {"Dyplom", {"Dyplom.pdf/", "dyplom (2).pdf@"}, "Dyplom (3).pdf"},
        {"Dyplom", {"Dyplom.pdf.tmp", "Dyplom (2)", ".Dyplom.pdf"}, "Dyplom.pdf"},
        {QStringLiteral("Żółw"), {QStringLiteral("ŻÓŁW.PDF")}, QStringLiteral("Żółw (2).pdf")},
    };
    for (const auto& c : cases) {
        ProgramFolder folder{QStringList{}};
        makeEntries(folder, c.entries);
        EXPECT_EQ(files::firstFreeName(folder.path(), numbered(c.stem)), c.free) << c.entries.join(", ").toStdString();
    }
}

// Another program creating the name between the look-up and our create: the next
// free one is taken, and the other program's file stays as it wrote it.
TEST(FreeName, ANameTakenMeanwhileGoesOnToTheNextFreeOne) {
    // The last two cases both end at 4. In the first of them 1 exists, and 2 and 3 are taken just
    // before the create. In the second 1 and 2 are taken that way, and 3 is skipped because it was
    // there from the start.
    const struct {
        QStringList entries;
        int takenMeanwhile;
        QString claimed;
    } cases[] = {
        {{}, 0, "Dyplom.pdf"},
        {{}, 1, "Dyplom (2).pdf"},
        {{"Dyplom.pdf"}, 2, "Dyplom (4).pdf"},
        {{"Dyplom (3).pdf"}, 2, "Dyplom (4).pdf"},
    };
    for (const auto& c : cases) {
        ProgramFolder folder{QStringList{}};
        makeEntries(folder, c.entries);
        QStringList tried;
        const QString claimed = files::claimFreeName(folder.path(), numbered("Dyplom"), [&](const QString& path) {
            tried << QFileInfo(path).fileName();
            // The current try is already in the list, so with takenMeanwhile at 2 the first and
            // second tries find the name taken and the third succeeds.
            if (tried.size() <= c.takenMeanwhile)
                folder.write(tried.last(), "inny program");
            return createNew(path);
        });
        EXPECT_EQ(claimed, folder.file(c.claimed)) << c.claimed.toStdString();
        EXPECT_EQ(tried.size(), c.takenMeanwhile + 1) << tried.join(", ").toStdString();
        for (int i = 0; i < c.takenMeanwhile; ++i)
            EXPECT_EQ(folder.read(tried[i]), "inny program");
        // Empty, as createNew left it: the name is claimed but nothing is written yet.
        EXPECT_EQ(folder.read(c.claimed), "");
    }
}

TEST(FreeName, AFailureOtherThanATakenNameStopsTheSearch) {
    ProgramFolder folder{QStringList{}};
    int tries = 0;
    // The folder does not exist, so createNew throws at the first name. A search that took this
    // for a taken name would go on without end.
    EXPECT_THROW(files::claimFreeName(folder.file("brak"), numbered("Dyplom"),
                                      [&](const QString& path) {
                                          ++tries;
                                          return createNew(path);
                                      }),
                 IoError);
    EXPECT_EQ(tries, 1);
}
