/*
 * Checks the small preview in the editor window: what its labels show, where they stand, in which
 * font, and when they are repainted. Input goes into the text and margin fields or is queued as
 * answers to the font dialog, and fx.tick() then stands for the editor's timer. A tick carries
 * fields over to the diploma and the labels, while a body line needs a second one to become
 * visible. Many expected positions rest on the start layout, with the body at (50, 120), and on
 * the line step that the first test pins down.
 */
#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/ui/dyplom/marginspinedit.h"
#include "shared/model/core/colorvalue.h"
#include "tests/laurex/ui/editorfixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

TEST(Preview, BodyLineStepsAndPreviewSizes) {
    struct Case {
        int points, step, preview;
    };
    // The steps fit 7/12 of the point size and the preview sizes a third of it, both rounded to
    // the nearest whole number: 18 points give 10.5, so 11, and 6; 26 points give 15.2, so 15, and
    // 8.7, so 9.
    for (const Case& c :
         {Case{26, 15, 9}, Case{12, 7, 4}, Case{48, 28, 16}, Case{18, 11, 6}, Case{72, 42, 24}, Case{10, 6, 3}}) {
        EXPECT_EQ(previewlayout::lineStep(c.points), c.step) << c.points;
        EXPECT_EQ(previewlayout::previewSize(c.points), c.preview) << c.points;
    }
}

TEST(Preview, ALineShowsOneTickAfterItsTextAtItsOwnSlot) {
    EditorFixture fx;
    TForm1& e = fx.start();
    fx.tick();
    e.Edit3->setText("trzecia");
    fx.tick();
    EXPECT_EQ(e.Label10->text(), "trzecia");
    // isVisibleTo asks whether the label would show if the panel did, so the answer does not
    // depend on the window being on the screen.
    EXPECT_FALSE(e.Label10->isVisibleTo(e.Panel1));
    fx.tick();
    EXPECT_TRUE(e.Label10->isVisibleTo(e.Panel1));
    EXPECT_FALSE(e.Label9->isVisibleTo(e.Panel1));
    // The third line stands two steps of 15 below the body's start, at 150, though the second line
    // is empty and hidden: lines do not close up over gaps.
    EXPECT_EQ(e.Label10->pos(), QPoint(50, 120 + 2 * 15));

    e.Edit3->clear();
    // One tick to take over the empty text and one to hide the label.
    fx.tick(2);
    EXPECT_FALSE(e.Label10->isVisibleTo(e.Panel1));
}

TEST(Preview, ClearedFieldsBringBackThePlaceholders) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.naglowek->setText("Dyplom uznania");
    e.dla->setText("Jan Kowalski");
    e.Edit1->setText("za wzorową naukę");
    fx.tick();
    EXPECT_EQ(e.Label4->text(), "Dyplom uznania");
    EXPECT_EQ(e.Label18->text(), "Jan Kowalski");
    EXPECT_EQ(e.Label8->text(), QStringLiteral("za wzorową naukę"));
    for (QLineEdit* field : {e.naglowek, e.dla, e.Edit1})
        field->clear();
    // An emptied field must not leave an empty label, as the user would no longer see where that
    // text will stand.
    fx.tick();
    EXPECT_EQ(e.Label4->text(), QStringLiteral("nagłówek"));
    EXPECT_EQ(e.Label18->text(), "Dla");
    EXPECT_EQ(e.Label8->text(), QStringLiteral("treść"));
}

TEST(Preview, FontCommandsSetStateDialogAndLabels) {
    EditorFixture fx;
    TForm1& e = fx.start();
    const FontChoice body{"Arial", 12, 0x000000FF, FontChoice::Bold | FontChoice::Italic};
    fx.platform.fonts.push_back(body);
    e.SpeedButton9->click();
    fx.tick();
    // The dialog has to open with the font the body had until then, not with the one just chosen.
    EXPECT_EQ(fx.platform.fontDialogStarts.back(), (FontChoice{"Times New Roman", 26, colorvalue::windowText, 0}));
    EXPECT_EQ(e.FontDialog2, body);
    EXPECT_EQ(e.diploma.body.font.name, "Arial");
    EXPECT_EQ(e.diploma.body.font.color, 0x000000FFu);
    for (QLabel* line : e.bodyLabels()) {
        // A third of 12 points. All body lines share one font, so the change must reach each
        // label, the empty ones included.
        EXPECT_EQ(line->font().pointSize(), 4);
        EXPECT_TRUE(line->font().bold() && line->font().italic());
        EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    e.Edit6->setText("szósta");
    fx.tick(2);
    // At 12 points the line step is 7, so the sixth line stands at 120 + 35 = 155; with the old
    // step of 15 it would be at 195.
    EXPECT_EQ(e.Label13->pos(), QPoint(50, 120 + 5 * 7));

    fx.platform.fonts.push_back(FontChoice{"Times New Roman", 72, colorvalue::windowText, 0});
    e.SpeedButton7->click();
    // No tick in between: the click itself sets the label's font, here to 72 / 3 = 24 points.
    EXPECT_EQ(e.Label4->font().pointSize(), 24);
    EXPECT_EQ(e.diploma.header.font.color, colorvalue::windowText);

    fx.platform.fonts.push_back(std::nullopt);  // cancelled: nothing changes
    // A copy, not a reference, or the comparison after the cancelled dialog would set the state
    // against itself.
    const DiplomaState before = e.diploma;
    const QFont recipientFont = e.Label18->font();
    e.SpeedButton8->click();
    EXPECT_EQ(e.diploma, before);
    EXPECT_EQ(e.Label18->font(), recipientFont);
    EXPECT_EQ(e.FontDialog3, (FontChoice{"Times New Roman", 26, colorvalue::windowText, 0}));
}

TEST(Preview, MarginsHaveNoBoundsAndStepByOne) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.ml->setValue(-19);
    e.ml->stepBy(-1);
    fx.tick();
    // Below zero is allowed and reaches both the diploma and the label, which then starts to the
    // left of the panel's edge.
    EXPECT_EQ(e.diploma.body.left, -20);
    EXPECT_EQ(e.Label8->x(), -20);

    e.marginesl->setFocus();
    QTest::keyClick(e.marginesl, Qt::Key_Up);
    QTest::keyClick(e.marginesl, Qt::Key_Up);
    // The header starts at 80 from the left, and two key presses add 2.
    EXPECT_EQ(e.marginesl->value(), 82);
    e.margin_wz_g->stepBy(-3);
    EXPECT_EQ(e.margin_wz_g->value(), -3);
    // At the ends of a whole number the arrows stop.
    e.margin_wz_l->setValue(2147483647);
    e.margin_wz_l->stepBy(1);
    EXPECT_EQ(e.margin_wz_l->value(), 2147483647);
}

// Every margin field takes typing as a number field does: digits and a sign, the
// old value standing when a key is refused; Backspace and Ctrl+Z as in any field.
TEST(Preview, EveryMarginFieldTakesTypedNumbersAndRefusesLetters) {
    // text is what the field must show and value what it must read as; the two can differ, as
    // "+007" stays as typed but counts as 7.
    struct Case {
        const char* what;
        std::function<void(MarginSpinEdit*)> keys;
        const char* text;
        std::int32_t value;
    };
    // Builds a key sequence that replaces the field's content. The selection goes only when a key
    // is accepted, so with "abc" the old 43 is still there at the end.
    const auto typeOver = [](const char* typed) {
        return [typed](MarginSpinEdit* field) {
            field->selectAll();
            QTest::keyClicks(field, typed);
        };
    };
    // The limits are those of a 32-bit number: 2147483648 is one too many, so its last 8 is
    // refused and 214748364 remains. The smallest value is written as -2147483647 - 1 because
    // 2147483648 by itself does not fit an int.
    const Case cases[] = {
        {"select all, then digits", typeOver("75"), "75", 75},
        {"a negative number", typeOver("-20"), "-20", -20},
        {"a leading plus and zeros", typeOver("+007"), "+007", 7},
        {"letters are refused, the old value stands", typeOver("abc"), "43", 43},
        {"a letter among digits is skipped", typeOver("1x2"), "12", 12},
        {"a point or a space is no part of a whole number", typeOver("3.5 "), "35", 35},
        {"past the largest whole number, the last digit is refused", typeOver("2147483648"), "214748364", 214748364},
        {"the smallest whole number", typeOver("-2147483648"), "-2147483648", -2147483647 - 1},
        {"Backspace takes the last digit",
         [](MarginSpinEdit* field) {
             field->findChild<QLineEdit*>()->end(false);
             QTest::keyClick(field, Qt::Key_Backspace);
         },
         "4", 4},
        {"emptied, the field reads as 0",
         [](MarginSpinEdit* field) {
             field->selectAll();
             QTest::keyClick(field, Qt::Key_Backspace);
         },
         "", 0},
        {"Ctrl+Z undoes what was typed",
         [typeOver](MarginSpinEdit* field) {
             typeOver("9")(field);
             QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
         },
         "43", 43},
        {"an arrow goes on from the typed value",
         [typeOver](MarginSpinEdit* field) {
             // "010" must count as ten, not as eight in octal, so the arrow leads to 11.
             typeOver("010")(field);
             QTest::keyClick(field, Qt::Key_Up);
         },
         "11", 11},
    };
    EditorFixture fx;
    TForm1& e = fx.start();
    e.show();
    // Focus, and with it the keys, takes effect only in the active window.
    QApplication::setActiveWindow(&e);
    for (MarginSpinEdit* field : {e.marginesl, e.marginesg, e.mal, e.mag, e.ml, e.mg, e.margin_wz_l, e.margin_wz_g}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << field->accessibleName().toStdString() << ": " << c.what);
            // Every case starts from 43, so none depends on what the one before left behind.
            field->setValue(43);
            field->setFocus();
            c.keys(field);
            EXPECT_EQ(field->text(), c.text);
            EXPECT_EQ(field->value(), c.value);
        }
    }
    // A typed margin reaches the preview at the next tick.
    e.mag->selectAll();
    QTest::keyClicks(e.mag, "-15");
    fx.tick();
    EXPECT_EQ(e.diploma.recipient.top, -15);
    EXPECT_EQ(e.Label18->y(), -15);
}

TEST(Preview, MarginTextsReadAsDecimalWholeNumbers) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Texts a diploma file or a paste may put there, read as printing reads them.
    const Case cases[] = {
        {"010", 10},
        {"08", 8},
        {"-007", -7},
        {"+12", 12},
        {" 15 ", 15},
        {"0x10", 0},
        {"", 0},
        {"-", 0},
        {"1 0", 0},
        {"12abc", 0},
        {"1e3", 0},
        {"3.5", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},  // past the range of a whole number field
    };
    EditorFixture fx;
    TForm1& e = fx.start();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        // setText on the inner line edit goes past the checks made on each key, so texts that
        // could not be typed get in. They must then read as a number as a whole: spaces around it
        // are accepted, but "12abc" counts as 0 and not as 12.
        e.mag->findChild<QLineEdit*>()->setText(c.text);
        fx.tick();
        EXPECT_EQ(e.diploma.recipient.top, c.value);
        e.margin_wz_l->findChild<QLineEdit*>()->setText(c.text);
        EXPECT_EQ(e.margin_wz_l->value(), c.value);
    }
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, so it is painted as usual while being counted.
        return false;
    }
};

}  // namespace

TEST(Preview, AnIdleTickDrawsNothingAndAKeystrokeRepaintsOnlyItsLabel) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&e));
    e.Edit2->setText("druga");
    fx.tick(2);
    // Lets the repaints from the edit above finish before counting begins.
    QTest::qWait(50);

    // The labels keep the bare address of their filter, so each counter is allocated by itself and
    // stays put when the vector grows.
    std::vector<std::unique_ptr<PaintCounter>> counters;
    std::vector<QLabel*> labels{e.Label4,  e.Label18, e.Label8,  e.Label9, e.Label10,
                                e.Label11, e.Label12, e.Label13, e.Panel9};
    for (QLabel* label : labels) {
        counters.push_back(std::make_unique<PaintCounter>());
        label->installEventFilter(counters.back().get());
    }
    PaintCounter picture;
    e.Image1->installEventFilter(&picture);

    for (int i = 0; i < 50; ++i) {
        fx.tick();
        // Updates are only queued as paint events; without handling them here, a needless repaint
        // would not be counted.
        QCoreApplication::processEvents();
    }
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(counters[i]->count, 0) << labels[i]->text().toStdString();
    EXPECT_EQ(picture.count, 0);

    e.naglowek->setText("D");
    fx.tick();
    QCoreApplication::processEvents();
    // At least one, since the system may split or repeat a repaint. The counters were all at zero
    // before, so they need no reset.
    EXPECT_GE(counters[0]->count, 1);
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_EQ(counters[i]->count, 0) << labels[i]->text().toStdString();
}
