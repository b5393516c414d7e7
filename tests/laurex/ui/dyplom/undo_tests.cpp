// "Cofnij" and "Ponów" of the whole diploma.
#include "laurex/ui/dyplom/marginspinedit.h"
#include "tests/laurex/ui/editorfixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QStringList captions(const QList<QAction*>& actions) {
    QStringList out;
    for (const QAction* action : actions)
        out << action->text();
    return out;
}

// The diploma an editor shows, apart from the program's setting.
Diploma shownBy(TForm1& e) { return e.currentDiploma(); }

}  // namespace

TEST(Undo, StandsInAMenuOfItsOwnAfterTheOthersWithItsKeys) {
    EditorFixture fx;
    TForm1& e = fx.start();
    const QList<QAction*> menus = e.menuBar()->actions();
    ASSERT_EQ(menus.size(), 4);
    EXPECT_EQ(captions(menus.last()->menu()->actions()), (QStringList{"&Cofnij", "&Ponów"}));
    EXPECT_EQ(e.Cofnij1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(e.Ponow1->shortcuts(), (QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Y),
                                                          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}));
    EXPECT_FALSE(e.Cofnij1->isEnabled()) << "nothing to undo at the start";
    EXPECT_FALSE(e.Ponow1->isEnabled());
}

// Each change the user makes, then "Cofnij" all the way back and "Ponów" all the way
// forth, passing every diploma on the way.
TEST(Undo, StepsBackThroughNewDiplomaFileFontAndMarginsAndForthAgain) {
    EditorFixture fx;
    TForm1& e = fx.start();
    std::vector<Diploma> seen{shownBy(e)};
    const auto settle = [&] {
        fx.tick();
        seen.push_back(shownBy(e));
    };

    e.naglowek->setText("Dyplom");
    e.dla->setText("Anna Nowak");
    e.Edit1->setText("za wzorowe zachowanie");
    settle();
    // Kept as a file, read back at the end.
    const QString file = fx.folder.file("Dyplomy/anna.dyp");
    fx.platform.saveNames.push_back(file);
    e.Zapiszdyplom1Click();

    e.SpeedButton3->click();  // "Nowy dyplom": all eight texts go, with no question
    EXPECT_TRUE(fx.platform.texts("ask").isEmpty());
    EXPECT_EQ(e.naglowek->text(), "");
    settle();

    fx.platform.fonts.push_back(FontChoice{"Arial", 30, 0x00FF00, 2});
    e.SpeedButton9->click();
    settle();

    for (int i = 0; i < 5; ++i)  // five clicks on one margin's arrow: one step
        e.mg->stepBy(1);
    fx.tick();
    seen.push_back(shownBy(e));

    e.margin_wz_l->stepBy(2);
    settle();

    fx.platform.openNames.push_back(file);
    e.Czytajdyplom1Click();
    settle();
    EXPECT_EQ(e.naglowek->text(), "Dyplom");

    for (auto step = seen.rbegin() + 1; step != seen.rend(); ++step) {
        ASSERT_TRUE(e.Cofnij1->isEnabled());
        e.Cofnij1->trigger();
        fx.tick();
        EXPECT_EQ(shownBy(e), *step) << "step back to diploma " << (seen.rend() - step - 1);
    }
    EXPECT_FALSE(e.Cofnij1->isEnabled());
    for (auto step = seen.begin() + 1; step != seen.end(); ++step) {
        ASSERT_TRUE(e.Ponow1->isEnabled());
        e.Ponow1->trigger();
        fx.tick();
        EXPECT_EQ(shownBy(e), *step);
    }
    EXPECT_FALSE(e.Ponow1->isEnabled());
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}

// Ctrl+Z in a text field is the field's own undo; outside, the diploma's.
TEST(Undo, CtrlZInATextFieldIsTheFieldsOwnAndOutsideItBringsTheDiplomaBack) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.naglowek->setFocus();
    QTest::keyClicks(e.naglowek, "Dyplom");
    fx.tick();
    QTest::keyClick(e.naglowek, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.naglowek->text(), "") << "the field undid its own typing";
    QTest::keyClick(e.naglowek, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(e.naglowek->text(), "Dyplom");
    fx.tick();

    e.SpeedButton3->setFocus(Qt::TabFocusReason);
    QTest::keyClick(e.SpeedButton3, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(e.naglowek->text(), "");
    QTest::keyClick(e.SpeedButton3, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.naglowek->text(), "Dyplom");
    QTest::keyClick(e.SpeedButton3, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(e.naglowek->text(), "");
}
