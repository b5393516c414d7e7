// Landscape designs in the editor: the preview box turns, positions keep their
// share of the page, every printout turns the page.
#include "laurex/model/dyplom/diplomarecord.h"
#include "shared/model/picture/picture.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/designfiles.h"
#include "tests/support/forwardingdevice.h"
#include "tests/support/poppler.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Templates 2 (landscape PDF) and 3 (portrait PDF) after the metafile.
void addDesigns(EditorFixture& fx) {
    // The numbers go on from the one template of EditorFixture fx(1), so the first click on
    // SpeedButton2 reaches the landscape page and the second a portrait one.
    fx.folder.write("Wzory/BDR_0002.pdf", designfiles::pdf({297, 210}));
    fx.folder.write("Wzory/BDR_0003.pdf", designfiles::pdf());
}

// A snapshot of the preview for comparing in one go. header, recipient and body are label
// positions in pixels as shown, while headerFields holds the margin fields' values in layout
// units. On a portrait page the two agree, (80, 60) both; on a landscape page they part, (112, 43)
// units being shown at (81, 31).
struct Preview {
    QRect panel, image;
    QPoint header, recipient, body;
    QPoint headerFields;
    QString description;

    bool operator==(const Preview&) const = default;
};

Preview previewOf(const TForm1& e) {
    return {e.Panel1->geometry(),
            e.Image1->geometry(),
            e.Label4->pos(),
            e.Label18->pos(),
            e.Label8->pos(),
            QPoint(e.marginesl->value(), e.marginesg->value()),
            e.Image1->accessibleDescription()};
}

// Every control of the window but the preview's own, where it stands.
std::vector<QRect> restOfTheWindow(const TForm1& e) {
    // findChildren walks the widget tree in a fixed order as long as no widget comes or goes, so
    // two of these lists can be compared entry by entry.
    std::vector<QRect> out;
    for (const QWidget* w : e.centralWidget()->findChildren<QWidget*>())
        if (w != e.Panel1 && !e.Panel1->isAncestorOf(w))
            out.push_back(w->geometry());
    // The central widget goes in as well, so a window that grew or shrank with the preview would
    // show up.
    out.push_back(e.centralWidget()->geometry());
    return out;
}

}  // namespace

// Pages through templates 1, 2, 3, 2 and 1, comparing snapshots on the way. The landscape figures
// are checked before any tick, then once more after one, so the click and the tick must reach the
// same layout.
TEST(LandscapeDesigns, PagingOntoOneTurnsThePreviewAtOnceAndPagingBackGivesEverythingBack) {
    EditorFixture fx(1);
    addDesigns(fx);
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    fx.tick();
    const Preview portrait = previewOf(e);
    EXPECT_EQ(portrait.panel, QRect(512, 24, 225, 313));
    EXPECT_EQ(portrait.image, QRect(16, 16, 189, 281));
    EXPECT_EQ(portrait.header, QPoint(80, 60));
    EXPECT_TRUE(portrait.description.startsWith(QStringLiteral("Wzór 0001, A4 pionowo. Nagłówek: Dyplom.")));
    const std::vector<QRect> rest = restOfTheWindow(e);

    e.SpeedButton2->click();  // no tick: nothing stale may show meanwhile
    const Preview landscape = previewOf(e);
    // The portrait panel of 225 x 313 turns into 313 x 225 and is scaled down to the old width:
    // 225 * 225 / 313 = 161.7, hence 162 high.
    EXPECT_EQ(landscape.panel, QRect(512, 24, 225, 162));  // 313 x 225 units at 225 / 313
    // The picture of 189 x 281 turned is 281 x 189; times 225 / 313 that gives 202 x 136, and the
    // border of 16 becomes 11.5, rounded to 12.
    EXPECT_EQ(landscape.image, QRect(12, 12, 202, 136));
    // The shares carry over to a page of 280 x 200 units: 80 / 200 * 280 = 112 and 60 / 280 * 200
    // = 42.9, rounded to 43.
    EXPECT_EQ(landscape.headerFields, QPoint(112, 43));  // 80 / 200 and 60 / 280 of the page
    EXPECT_EQ(landscape.header, QPoint(81, 31));         // 112 and 43 units shown at 225 / 313
    EXPECT_EQ(landscape.recipient, QPoint(50, 51));      // 70 x 71 units
    EXPECT_EQ(landscape.body, QPoint(50, 62));           // 70 x 86 units
    EXPECT_TRUE(landscape.description.startsWith(QStringLiteral("Wzór 0002, A4 poziomo. Nagłówek: Dyplom.")));
    EXPECT_EQ(e.diploma.header.left, 112);
    EXPECT_DOUBLE_EQ(e.Label4->font().pointSizeF(), 16 * 225.0 / 313);
    EXPECT_EQ(restOfTheWindow(e), rest);
    fx.tick();
    EXPECT_EQ(previewOf(e), landscape) << "the tick agrees";

    e.SpeedButton2->click();  // a portrait design again
    // The way back rounds to the start values: 112 / 280 * 200 = 80 and 43 / 200 * 280 = 60.2, so
    // 60.
    EXPECT_EQ(previewOf(e).headerFields, QPoint(80, 60));
    EXPECT_EQ(previewOf(e).image, portrait.image);
    e.SpeedButton1->click();
    e.mg->setValue(e.mg->value() + 14);  // moved on the landscape page
    fx.tick();
    e.SpeedButton1->click();
    Preview back = previewOf(e);
    EXPECT_EQ(back.panel, portrait.panel);
    EXPECT_EQ(back.header, portrait.header);
    EXPECT_EQ(back.recipient, portrait.recipient);
    // The body stood at 86 of 200 units; 14 more make 100, half the height, and half of the
    // portrait page's 280 is 140.
    EXPECT_EQ(back.body, QPoint(50, 140));  // 100 of 200 on the landscape page
    // Equal although the body has moved, so the description does not depend on the body's margin.
    EXPECT_EQ(back.description, portrait.description);
    EXPECT_EQ(e.Label4->font().pointSizeF(), 16);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

TEST(LandscapeDesigns, EveryPrintoutOfTheEditorTurnsThePageAndFillsItWithTheDesign) {
    EditorFixture fx(1);
    addDesigns(fx);
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom");
    e.SpeedButton2->click();
    fx.tick();
    EXPECT_EQ(e.currentDiploma().orientation, QPageLayout::Landscape);
    const auto printedOn = [&](auto printout) {
        // A4 upright at 600 dpi. The device starts in portrait even for a landscape design, as
        // turning it is the printout's own task.
        RecordingDevice recorder(600, 600, 4960, 7016);
        // The factory refers to the local recorder, so printout() has to take it from the queue
        // before this lambda returns.
        fx.platform.printers.push_back([&] { return std::make_unique<ForwardingDevice>(recorder); });
        printout();
        EXPECT_TRUE(recorder.turned);
        EXPECT_EQ(recorder.calls.at(1).target, QRect(0, 0, 7014, 4960));
        // With no text recorded the null point comes back, which differs from the expected header,
        // so the comparison fails without front() being called on an empty list.
        return recorder.texts().empty() ? QPoint() : recorder.texts().front().at;
    };
    // 112 / 280 * 292 = 116.8 gives 117 and 43 / 200 * 207 = 44.5 gives 45; at 600 dpi one unit is
    // 24 dots, that is 25 units to the inch.
    const QPoint header(117 * 24, 45 * 24);  // 112 / 280 of 292 mm, 43 / 200 of 207 mm
    EXPECT_EQ(printedOn([&] { e.SpeedButton4Click(); }), header);
    EXPECT_EQ(printedOn([&] { printerPreview(e); }), header);
    e.Napisybezbialegotla1->trigger();
    EXPECT_EQ(printedOn([&] { printerPreview(e); }), header);

    // The skip leaves the test here, so the device checks above have run even where poppler is not
    // installed.
    if (popplerMissing())
        GTEST_SKIP() << "pdfinfo (poppler-utils) is not installed: the PDF is not checked";
    const QString pdf = fx.folder.file("Dyplomy/poziomy.pdf");
    fx.platform.saveNames.push_back(pdf);
    e.ZapiszjakoPDF1Click();
    // 297 x 210 mm in points of 1/72 inch: 841.9 x 595.3.
    EXPECT_EQ(pdfPageSize(pdf).toSize(), QSize(842, 595));
    const std::optional<PdfWord> word = findWord(pdfWords(pdf), "Dyplom");
    ASSERT_TRUE(word);
    // The same 25 units to the inch, now in points: 117 * 72 / 25 = 336.96 from the left and 45 *
    // 72 / 25 = 129.6 from the top.
    EXPECT_NEAR(word->box.left(), 117 * 72 / 25.0, 0.3);
    EXPECT_NEAR(word->box.top(), 45 * 72 / 25.0, 0.3);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

// A file's positions belong to its template's page: read as stored, never turned.
TEST(LandscapeDesigns, ADiplomaFileOnALandscapeTemplateKeepsItsPositions) {
    EditorFixture fx(1);
    addDesigns(fx);
    TForm1& e = fx.start();
    Diploma stored = startDiploma();
    stored.state.templateNumber = 2;
    stored.state.header.left = 140;
    stored.state.header.top = 100;
    QByteArray record(diplomarecord::size, '\0');
    diplomarecord::store(record, stored);
    fx.folder.write("Dyplomy/poziomy.dyp", record);
    fx.platform.openNames.push_back(fx.folder.file("Dyplomy/poziomy.dyp"));
    e.Czytajdyplom1Click();
    // Converted as if from a portrait page, these would have become 196 and 71.
    EXPECT_EQ(QPoint(e.marginesl->value(), e.marginesg->value()), QPoint(140, 100));
    EXPECT_EQ(e.Panel1->size(), QSize(225, 162));
    EXPECT_EQ(e.currentDiploma().orientation, QPageLayout::Landscape);

    // Saved again: the very same positions, no new field.
    fx.platform.saveNames.push_back(fx.folder.file("Dyplomy/znowu.dyp"));
    e.Zapiszdyplom1Click();
    EXPECT_EQ(fx.folder.read("Dyplomy/znowu.dyp"), record);
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

TEST(LandscapeDesigns, AddedFromTheMenuItIsConfirmedAsLandscapeAndThePreviewTurns) {
    EditorFixture fx(1);
    TForm1& e = fx.start();
    QTemporaryDir home;
    // 594 x 420 is exactly the ratio of A4 lying down, 297 : 210 doubled, so the design passes as
    // A4.
    const QString design = bring(home, "Podziękowanie.png", designfiles::raster("png", {594, 420}));
    fx.platform.openNames.push_back(design);
    fx.platform.designAnswers.push_back(true);
    e.Dodajwlasnywzor1->trigger();
    EXPECT_EQ(fx.platform.shownDesigns, QStringList{"594 × 420 pikseli, poziomo"});
    EXPECT_TRUE(QFileInfo::exists(fx.folder.file("Wzory/BDR_0002.png")));
    EXPECT_EQ(e.Panel1->size(), QSize(225, 162));
    EXPECT_TRUE(e.Image1->accessibleDescription().startsWith(QStringLiteral("Wzór 0002, A4 poziomo.")));
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}
