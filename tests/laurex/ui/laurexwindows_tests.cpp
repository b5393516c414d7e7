/*
 * Checks the editor together with its other windows: which are visible, how the menu opens them,
 * and when the PDF libraries enter the process.
 */
#include "editorfixture.h"
#include "laurex/ui/laurexwindows.h"
#include "laurex/ui/modul_hist/histo_f.h"
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"
#include "shared/model/picture/pdfpicture.h"
#include "shared/ui/Wizyt/wizyt.h"
#include "tests/support/designfiles.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The windows are built with fx's platform, so fx must stay declared first: members are destroyed
// in reverse order.
struct Suite {
    EditorFixture fx;
    std::unique_ptr<LaurexWindows> windows = createLaurexWindows(fx.platform);
};

// On Linux this file lists what is mapped into the process. An unreadable file also gives false,
// so the later checks for true show that the lookup works.
bool mapped(const char* library) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}

}  // namespace

// Poppler and qpdf, with the crypto libraries they bring, are the slowest part of a
// start to load: they come with the first PDF, not with the editor.
TEST(LaurexWindows, ThePdfLibrariesLoadWithTheFirstPdfNotAtStart) {
    Suite s;
    s.windows->form1->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(s.windows->form1->templatePicture());
    EXPECT_FALSE(mapped("libpoppler"));
    EXPECT_FALSE(mapped("libqpdf"));

    const PdfPicture design(designfiles::pdf());
    EXPECT_EQ(design.naturalSize().size.toSize(), QSize(210, 297));
    EXPECT_TRUE(mapped("libpoppler"));
    EXPECT_TRUE(mapped("libqpdf"));
}

TEST(LaurexWindows, OnlyTheMainWindowShowsAtStartAndTheMenuOpensTheOthers) {
    Suite s;
    TForm1& e = *s.windows->form1;
    EXPECT_FALSE(s.windows->form3->isVisible());
    EXPECT_FALSE(s.windows->histo_f->isVisible());
    EXPECT_FALSE(s.windows->narzedzia_f->isVisible());
    EXPECT_TRUE(s.fx.platform.errors().isEmpty());

    e.Wizytwka1->trigger();
    // Triggered twice on purpose: the second time must reuse the window, not add another.
    e.Wizytwka1->trigger();
    EXPECT_TRUE(s.windows->form3->isVisible());
    EXPECT_EQ(QApplication::topLevelWidgets().count(s.windows->form3.get()), 1);

    e.Historiauruchomie1->trigger();
    EXPECT_TRUE(s.windows->histo_f->isVisible());
    EXPECT_TRUE(s.windows->histo_f->isEnabled());

    e.Narzdziaadministratora1->trigger();
    EXPECT_TRUE(s.windows->narzedzia_f->isVisible());
}

TEST(LaurexWindows, AHistoryThatCannotBeReadKeepsItsWindowHidden) {
    Suite s;
    // The folder goes only after the start has succeeded, so the single error comes from opening
    // the history.
    ASSERT_TRUE(QDir(s.fx.folder.file("Admini")).removeRecursively());
    s.windows->form1->Historiauruchomie1->trigger();
    EXPECT_FALSE(s.windows->histo_f->isVisible());
    EXPECT_EQ(s.fx.platform.errors().size(), 1);
}
