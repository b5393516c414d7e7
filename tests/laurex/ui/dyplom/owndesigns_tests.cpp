// The school's own designs in the editor, and "Napisy bez białego tła".
#include "shared/model/picture/picture.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/designfiles.h"
#include "tests/support/forwardingdevice.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The size is in pixels for a raster image and in millimetres for a PDF; the millimetres flag
// beside it tells which. There must be a current picture.
QSizeF naturalSize(const TForm1& e) { return e.templatePicture()->naturalSize().size; }

// Reads the folder anew on every call, hidden files included, so a leftover beginning with a dot
// would be noticed. Sorting by name lets the tests compare whole lists.
QStringList templatesIn(const EditorFixture& fx) {
    return QDir(fx.folder.file("Wzory")).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

}  // namespace

// Starts on a PNG and pages through a PDF, an SVG and a JPG. Each kind is recognised by a trait of
// its own: the pixel size, the millimetres flag or the number in Panel3.
TEST(OwnDesigns, StartAndPagingTakeEveryKindAndTheNumberShowsIt) {
    EditorFixture fx(0);
    fx.folder.write("Wzory/BDR_0001.png", designfiles::raster("png", {210, 297}));
    // The ending is in capitals on purpose: the template must be found all the same.
    fx.folder.write("Wzory/BDR_0002.PDF", designfiles::pdf());
    fx.folder.write("Wzory/BDR_0003.svg", designfiles::svg());
    fx.folder.write("Wzory/BDR_0004.jpg", designfiles::raster("jpg", {420, 594}));
    TForm1& e = fx.start();
    ASSERT_NE(e.templatePicture(), nullptr);
    EXPECT_EQ(naturalSize(e), QSizeF(210, 297));
    e.SpeedButton2->click();
    EXPECT_TRUE(e.templatePicture()->naturalSize().millimetres);
    e.SpeedButton2->click();
    EXPECT_EQ(e.Panel3->text(), "0003");
    e.SpeedButton2->click();
    EXPECT_EQ(naturalSize(e), QSizeF(420, 594));
    e.SpeedButton2->click();
    // There is no fifth template. The number shown moves on to it, while the diploma stays on 4,
    // the last one found, and no error is reported.
    EXPECT_EQ(e.Panel3->text(), "0005");
    EXPECT_EQ(e.diploma.templateNumber, 4);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

// Goes through the outcomes in turn: the dialog cancelled, the design looked at but declined, the
// design added, and at last one refused for its shape. After each failed attempt the folder and
// the current picture must be as before.
TEST(OwnDesigns, AddedFromTheMenuAfterALookCopiedAndPagedTo) {
    EditorFixture fx(2);
    TForm1& e = fx.start();
    QTemporaryDir home;
    // Two PDFs made in different seconds differ in their creation date.
    const QByteArray offered = designfiles::pdf();
    const QString design = bring(home, "Dyplom z drukarni.pdf", offered);
    // Kept as a pointer: the same address later shows that the picture was not even loaded again.
    const Picture* before = e.templatePicture();

    fx.platform.openNames.push_back(std::nullopt);  // the dialog cancelled
    e.Dodajwlasnywzor1->trigger();
    fx.platform.openNames.push_back(design);  // looked at, not added
    fx.platform.designAnswers.push_back(false);
    e.Dodajwlasnywzor1->trigger();
    EXPECT_EQ(templatesIn(fx), (QStringList{"BDR_0001.wmf", "BDR_0002.wmf"}));
    EXPECT_EQ(e.templatePicture(), before);

    // Stands for a file dialog that changes the current folder while it is open. The program must
    // set it back afterwards, which the check of QDir::currentPath() below confirms.
    fx.platform.duringFileDialog = [&] { QDir::setCurrent(home.path()); };
    fx.platform.openNames.push_back(design);
    fx.platform.designAnswers.push_back(true);
    e.Dodajwlasnywzor1->trigger();
    // Two entries for three attempts: the cancelled dialog never got as far as showing a design.
    EXPECT_EQ(fx.platform.shownDesigns, (QStringList{"210 × 297 mm, pionowo", "210 × 297 mm, pionowo"}));
    // The copy takes the next free number and keeps the ending, but not its own name.
    EXPECT_EQ(templatesIn(fx), (QStringList{"BDR_0001.wmf", "BDR_0002.wmf", "BDR_0003.pdf"}));
    EXPECT_EQ(fx.folder.read("Wzory/BDR_0003.pdf"), offered);
    EXPECT_EQ(e.diploma.templateNumber, 3);
    EXPECT_EQ(e.Panel3->text(), "0003");
    EXPECT_TRUE(e.Image1->accessibleDescription().startsWith(QStringLiteral("Wzór 0003, A4 pionowo.")));
    EXPECT_TRUE(e.templatePicture()->naturalSize().millimetres);
    EXPECT_EQ(QDir::currentPath(), fx.folder.path());
    ASSERT_EQ(fx.platform.fileDialogs.size(), 3u);
    EXPECT_TRUE(fx.platform.fileDialogs.back().pattern.contains("*.svg"));
    // The home folder first, then wherever the last design came from.
    EXPECT_EQ(fx.platform.fileDialogs[0].initialFolder, QDir::homePath());
    EXPECT_EQ(fx.platform.fileDialogs[1].initialFolder, QDir::homePath());
    // The second dialog picked a design from this folder, and although it was declined the folder
    // is remembered. What counts is the picking, not the adding.
    EXPECT_EQ(fx.platform.fileDialogs[2].initialFolder, home.path());
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();

    // Paging back and forth reaches it like any template.
    e.SpeedButton1->click();
    e.SpeedButton2->click();
    EXPECT_EQ(e.diploma.templateNumber, 3);

    // A refused design: said why, nothing added, the picture stays.
    const QString square = bring(home, "kwadrat.png", designfiles::raster("png", {500, 500}));
    const Picture* shown = e.templatePicture();
    fx.platform.openNames.push_back(square);
    e.Dodajwlasnywzor1->trigger();
    ASSERT_EQ(fx.platform.errors().size(), 1);
    EXPECT_TRUE(fx.platform.errors()[0].contains("odbiegają od kartki A4"));
    EXPECT_EQ(templatesIn(fx).size(), 3);
    EXPECT_EQ(e.templatePicture(), shown);
}

// Paging to a design too costly to draw, or offering one, says so; the editor and
// the diploma on it go on.
TEST(OwnDesigns, DesignsTooCostlyToDrawAreRefusedWhenPagedToOrOffered) {
    EditorFixture fx(1);
    fx.folder.write("Wzory/BDR_0002.pdf", designfiles::pdfOfFannedForms(8, 10));
    fx.folder.write("Wzory/BDR_0003.svg", designfiles::svgOfPictures(24, {5600, 5600}));
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    const Picture* first = e.templatePicture();
    // The clicks lead from 1 to 2, on to 3 and back to 2. Each meets a design that cannot be
    // drawn, so the errors name 0002, 0003 and 0002 in that order. It also shows that a refused
    // design does not block the way: the second click goes on from 2 although template 1 is still
    // displayed.
    e.SpeedButton2->click();
    e.SpeedButton2->click();
    e.SpeedButton1->click();
    const QStringList errors = fx.platform.errors();
    ASSERT_EQ(errors.size(), 3) << errors.join('\n').toStdString();
    for (int i : {0, 2})
        EXPECT_TRUE(errors[i].startsWith("Wzór jest zbyt złożony, by go narysować (BDR_0002.pdf: "))
            << errors[i].toStdString();
    EXPECT_TRUE(errors[1].startsWith("Wzór jest zbyt złożony, by go narysować (BDR_0003.svg: "))
        << errors[1].toStdString();
    EXPECT_EQ(e.templatePicture(), first);
    EXPECT_EQ(e.naglowek->text(), "Dyplom");

    QTemporaryDir home;
    // The name has spaces and a Polish letter, and the message must quote it as it was offered,
    // not under a BDR number.
    const QString offered = bring(home, "Wzór z sieci.svg", designfiles::svgOfEntityUses(4000, 100'000));
    fx.platform.openNames.push_back(offered);
    e.Dodajwlasnywzor1->trigger();
    ASSERT_EQ(fx.platform.errors().size(), 4);
    EXPECT_TRUE(fx.platform.errors()[3].startsWith("Wzór jest zbyt złożony, by go narysować (Wzór z sieci.svg: "))
        << fx.platform.errors()[3].toStdString();
    EXPECT_EQ(templatesIn(fx), (QStringList{"BDR_0001.wmf", "BDR_0002.pdf", "BDR_0003.svg"}));
    EXPECT_EQ(e.templatePicture(), first);
}

TEST(TransparentTexts, TheChoiceIsKeptInTheProgramFolderAndReachesEveryPrintout) {
    EditorFixture fx(1);
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    ASSERT_TRUE(e.Napisybezbialegotla1->isCheckable());
    EXPECT_FALSE(e.Napisybezbialegotla1->isChecked());
    // Sends one printout to a recorder and tells whether its text was drawn on a white box. No
    // text at all would also give false, so the count is checked first to keep that from passing
    // as a transparent text.
    const auto whiteBoxes = [&](auto printout) {
        RecordingDevice recorder(600, 600, 4960, 7016);
        fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(recorder); });
        printout();
        EXPECT_EQ(recorder.texts().size(), 1u);
        return !recorder.texts().empty() && recorder.texts().front().whiteBox;
    };
    EXPECT_TRUE(whiteBoxes([&] { e.SpeedButton4Click(); }));

    e.Napisybezbialegotla1->trigger();
    // The whole content is compared right after the click, so the choice is written at once and
    // not when the program ends.
    EXPECT_EQ(fx.folder.read("laurex.ini"), "napisy_bez_bialego_tla=1\n");
    EXPECT_TRUE(e.currentDiploma().transparentTexts);
    EXPECT_FALSE(whiteBoxes([&] { e.SpeedButton4Click(); }));
    EXPECT_FALSE(whiteBoxes([&] { printerPreview(e); }));

    // A second start stands for the next run of the program. The reference e belongs to the first
    // one, so from here on the editor is reached through fx.editor.
    fx.start();
    EXPECT_TRUE(fx.editor->Napisybezbialegotla1->isChecked()) << "kept between runs";
    fx.editor->Napisybezbialegotla1->trigger();
    // Switching the option off writes a 0 and does not remove the line.
    EXPECT_EQ(fx.folder.read("laurex.ini"), "napisy_bez_bialego_tla=0\n");
    EXPECT_FALSE(fx.editor->currentDiploma().transparentTexts);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}
