/*
 * Drives the buttons that step through the template catalogue, and the one that starts a new
 * diploma, in an editor set up by EditorFixture. Three things are watched side by side:
 * diploma.templateNumber, the number on Panel3 and the address of the current picture. They part
 * at a missing number, where the panel shows the number that was tried while the other two keep
 * the last template found.
 */
#include "tests/laurex/ui/editorfixture.h"

#include <QLineEdit>
#include <QToolButton>
#include "laurex/ui/dyplom/marginspinedit.h"

#include <gtest/gtest.h>

TEST(Catalogue, PagingStopsAtOneAndAtTheFirstMissingNumber) {
    EditorFixture fx(12);
    TForm1& e = fx.start();
    const Picture* first = e.templatePicture();
    e.SpeedButton1->click();
    EXPECT_EQ(e.diploma.templateNumber, 1);
    EXPECT_EQ(e.Panel3->text(), "0001");
    EXPECT_NE(e.templatePicture(), first);  // template 1 was loaded again

    // Template 1 plus eleven steps gives 12, the last one the fixture made.
    for (int i = 0; i < 11; ++i)
        e.SpeedButton2->click();
    EXPECT_EQ(e.diploma.templateNumber, 12);
    const Picture* twelve = e.templatePicture();
    e.SpeedButton2->click();
    EXPECT_EQ(e.Panel3->text(), "0013");
    EXPECT_EQ(e.diploma.templateNumber, 12);
    EXPECT_EQ(e.templatePicture(), twelve);
    // The step back counts from templateNumber 12, not from the 13 on the panel, so it lands on
    // 11.
    e.SpeedButton1->click();
    EXPECT_EQ(e.Panel3->text(), "0011");
    EXPECT_EQ(e.diploma.templateNumber, 11);
    EXPECT_TRUE(fx.platform.errors().isEmpty());
}

TEST(Catalogue, ATemplateAfterAGapCannotBeReached) {
    EditorFixture fx(5);
    fx.addTemplate(7);
    TForm1& e = fx.start();
    // Four clicks reach 5; the other two both try 6 and stop there, so 7 is never tried.
    for (int i = 0; i < 6; ++i)
        e.SpeedButton2->click();
    EXPECT_EQ(e.diploma.templateNumber, 5);
    EXPECT_EQ(e.Panel3->text(), "0006");
}

TEST(Catalogue, NamesGrowPastFourDigitsAndMatchWithoutRegardToCase) {
    EditorFixture fx(1);
    fx.folder.write("Wzory/bdr_10000.WMF", tinyWmf(Qt::blue));
    TForm1& e = fx.start();
    e.diploma.templateNumber = 9999;
    e.SpeedButton2->click();
    EXPECT_EQ(e.Panel3->text(), "10000");
    EXPECT_EQ(e.diploma.templateNumber, 10000);
}

TEST(Catalogue, AnUnreadablePictureIsReportedAndKeepsThePicture) {
    EditorFixture fx(1);
    fx.addTemplate(2, QByteArray("to nie jest obraz"));
    TForm1& e = fx.start();
    const Picture* first = e.templatePicture();
    e.SpeedButton2->click();
    ASSERT_EQ(fx.platform.errors().size(), 1);
    EXPECT_TRUE(fx.platform.errors()[0].contains("BDR_0002")) << fx.platform.errors()[0].toStdString();
    EXPECT_EQ(e.templatePicture(), first);
    // The number moves on even though its picture could not be loaded.
    EXPECT_EQ(e.diploma.templateNumber, 2);
    EXPECT_EQ(e.Panel3->text(), "0002");
}

TEST(Catalogue, NewDiplomaEmptiesTheTextsOnly) {
    EditorFixture fx(2);
    TForm1& e = fx.start();
    for (QLineEdit* field : {e.naglowek, e.dla, e.Edit1, e.Edit2, e.Edit3, e.Edit4, e.Edit5, e.Edit6})
        field->setText("tekst");
    fx.platform.fonts.push_back(FontChoice{"Arial", 30, 0xFF, 1});
    e.SpeedButton7->click();
    e.marginesl->setValue(5);
    e.SpeedButton2->click();
    // These ticks let the margin of 5 settle before the snapshot, so the tick after the reset has
    // nothing new to carry over.
    fx.tick(2);
    const DiplomaState before = e.diploma;

    e.SpeedButton3->click();
    for (QLineEdit* field : {e.naglowek, e.dla, e.Edit1, e.Edit2, e.Edit3, e.Edit4, e.Edit5, e.Edit6})
        EXPECT_TRUE(field->text().isEmpty());
    fx.tick();
    EXPECT_EQ(e.diploma, before);
    EXPECT_EQ(e.Label4->text(), QStringLiteral("nagłówek"));
    EXPECT_EQ(e.Label18->text(), "Dla");
    EXPECT_EQ(e.Label8->text(), QStringLiteral("treść"));
    fx.tick();
    EXPECT_FALSE(e.Label9->isVisibleTo(e.Panel1));
}
