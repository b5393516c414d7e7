/*
 * Builds by hand what an interrupted restore leaves on disk, then lets
 * restorejournal::finishUnfinished settle it. Each case sets up old files, a copy of them, staged
 * files and a journal naming them all. Afterwards the journal must be gone and the folder must be
 * either wholly new or exactly as it was, never a mixture.
 */
#include "archiverfixture.h"

#include "archiwizator/model/backupcopy.h"
#include "archiwizator/model/restorejournal.h"

#include <QFile>

#include <gtest/gtest.h>

// A restore stopped after renaming a.dyp (replaced) and nowy.dyp (added), before
// b.dyp and c.dyp, as its journal tells the next start.
TEST(RestoreJournal, AnUnfinishedRestoreGoesTheWayItsJournalSays) {
    struct Case {
        const char* what;
        // Goes between the K line and the file lines. When empty, the journal names no direction
        // and the restore is to be completed if it can be.
        const char* direction;  // the journal's line saying so, if any
        bool stagedLeft;        // whether c.dyp's staged file is still there
        bool completed;
        const char* said;
    };
    // The second case has to turn back because new c no longer exists anywhere. The third has
    // every staged file it needs, yet its W line still sends it back.
    const Case cases[] = {
        {"forward, all staged", "", true, true, "Dokończono je teraz: wszystkie pliki"},
        {"forward, a staged file lost", "", false, false, "Przywrócono stan danych sprzed niego"},
        {"back after two renames", "W\t2\t\n", true, false, "Dokończono je teraz: przywrócono stan danych sprzed"},
        {"back before any rename", "W\t0\t\n", true, false, "zanim zastąpiło jakikolwiek plik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArchiverFixture f;
        f.write("Dyplomy/a.dyp", "old a");
        f.write("Dyplomy/b.dyp", "old b");
        f.write("Dyplomy/c.dyp", "old c");
        // Has to be made while the old files are in place: going back needs the old a.dyp, which
        // the next steps overwrite.
        const QString safety = makeCopy(f.config(), f.stick(), ArchiverFixture::when, {}).path;
        const auto old = snapshot(f.file("Dyplomy"));
        const bool renamed = QByteArray(c.direction) != "W\t0\t\n";
        // Renamed files are written straight to their final names and leave no staged file. Only
        // the case with W and 0 still has both under their staged names.
        if (renamed) {
            f.write("Dyplomy/a.dyp", "new a");
            f.write("Dyplomy/nowy.dyp", "new");
        } else {
            f.write("Dyplomy/.archiwizator-Aa11Aa", "new a");
            f.write("Dyplomy/.archiwizator-Nn22Nn", "new");
        }
        f.write("Dyplomy/.archiwizator-Bb33Bb", "new b");
        if (c.stagedLeft)
            f.write("Dyplomy/.archiwizator-Cc44Cc", "new c");
        const QString d = f.file("Dyplomy/");
        // Fields are separated by tabs. K names the archive and the safety copy; Z stands before a
        // replaced file and N before an added one, each with its staged path and then its target.
        // The order is that of the renames: a, nowy, b, c.
        f.write("archiwizator_przywracanie.dat",
                ("K\t/media/usb/kopia.zip\t" + safety + "\n" + c.direction + "Z\t" + d + ".archiwizator-Aa11Aa\t" + d +
                 "a.dyp\nN\t" + d + ".archiwizator-Nn22Nn\t" + d + "nowy.dyp\nZ\t" + d + ".archiwizator-Bb33Bb\t" + d +
                 "b.dyp\nZ\t" + d + ".archiwizator-Cc44Cc\t" + d + "c.dyp\n")
                    .toUtf8());

        const QString said = restorejournal::finishUnfinished(f.program());

        EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
        EXPECT_FALSE(QFile::exists(f.file("archiwizator_przywracanie.dat")));
        if (c.completed) {
            EXPECT_EQ(entriesIn(f.file("Dyplomy")), QStringList({"a.dyp", "b.dyp", "c.dyp", "nowy.dyp"}));
            EXPECT_EQ(f.read("Dyplomy/c.dyp"), "new c");
        } else {
            EXPECT_TRUE(sameFiles(old, snapshot(f.file("Dyplomy")))) << "the added file goes, no staged file stays";
        }
    }
}
