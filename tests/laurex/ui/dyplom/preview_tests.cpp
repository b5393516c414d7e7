#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/ui/dyplom/marginspinedit.h"
#include "shared/model/core/colorvalue.h"
#include "tests/laurex/ui/editorfixture.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(Preview, BodyLineStepsAndPreviewSizes) {
    struct Case {
        int points, step, preview;
    };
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
    EXPECT_FALSE(e.Label10->isVisibleTo(e.Panel1));
    fx.tick();
    EXPECT_TRUE(e.Label10->isVisibleTo(e.Panel1));
    EXPECT_FALSE(e.Label9->isVisibleTo(e.Panel1));
    EXPECT_EQ(e.Label10->pos(), QPoint(50, 120 + 2 * 15));

    e.Edit3->clear();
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
    EXPECT_EQ(fx.platform.fontDialogStarts.back(), (FontChoice{"Times New Roman", 26, colorvalue::windowText, 0}));
    EXPECT_EQ(e.FontDialog2, body);
    EXPECT_EQ(e.diploma.body.font.name, "Arial");
    EXPECT_EQ(e.diploma.body.font.color, 0x000000FFu);
    for (QLabel* line : e.bodyLabels()) {
        EXPECT_EQ(line->font().pointSize(), 4);
        EXPECT_TRUE(line->font().bold() && line->font().italic());
        EXPECT_EQ(line->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }
    e.Edit6->setText("szósta");
    fx.tick(2);
    EXPECT_EQ(e.Label13->pos(), QPoint(50, 120 + 5 * 7));

    fx.platform.fonts.push_back(FontChoice{"Times New Roman", 72, colorvalue::windowText, 0});
    e.SpeedButton7->click();
    EXPECT_EQ(e.Label4->font().pointSize(), 24);
    EXPECT_EQ(e.diploma.header.font.color, colorvalue::windowText);

    fx.platform.fonts.push_back(std::nullopt);  // cancelled: nothing changes
    const DiplomaState before = e.diploma;
    const QFont recipientFont = e.Label18->font();
    e.SpeedButton8->click();
    EXPECT_EQ(e.diploma, before);
    EXPECT_EQ(e.Label18->font(), recipientFont);
    EXPECT_EQ(e.FontDialog3, (FontChoice{"Times New Roman", 26, colorvalue::windowText, 0}));
}

TEST(Preview, MarginsHaveNoBoundsAndTypedNonNumbersReadAsZero) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.mag->setFocus();
    e.mag->selectAll();
    QTest::keyClicks(e.mag, "abc");
    fx.tick();
    EXPECT_EQ(e.diploma.recipient.top, 0);
    EXPECT_EQ(e.Label18->y(), 0);

    e.ml->setValue(-19);
    e.ml->stepBy(-1);
    fx.tick();
    EXPECT_EQ(e.diploma.body.left, -20);
    EXPECT_EQ(e.Label8->x(), -20);

    // Only the recipient's margins take typing; the others move by arrows and keys.
    e.marginesl->setFocus();
    QTest::keyClicks(e.marginesl, "5");
    EXPECT_EQ(e.marginesl->value(), 80);
    QTest::keyClick(e.marginesl, Qt::Key_Up);
    QTest::keyClick(e.marginesl, Qt::Key_Up);
    EXPECT_EQ(e.marginesl->value(), 82);
    e.margin_wz_g->stepBy(-3);
    EXPECT_EQ(e.margin_wz_g->value(), -3);
}

TEST(Preview, MarginTextsReadAsDecimalWholeNumbers) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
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
        // Typed into a field that takes typing: the value reaches the layout at the next tick.
        e.mag->setFocus();
        e.mag->selectAll();
        QTest::keyClick(e.mag, Qt::Key_Delete);
        QTest::keyClicks(e.mag, c.text);
        ASSERT_EQ(e.mag->text(), c.text);
        fx.tick();
        EXPECT_EQ(e.diploma.recipient.top, c.value);
        // A field that takes no typing reads its text the same way; printing reads it directly.
        e.margin_wz_l->findChild<QLineEdit*>()->setText(c.text);
        EXPECT_EQ(e.margin_wz_l->value(), c.value);
    }
    // An arrow goes on from the decimal value.
    e.mag->selectAll();
    QTest::keyClicks(e.mag, "010");
    QTest::keyClick(e.mag, Qt::Key_Up);
    EXPECT_EQ(e.mag->value(), 11);
}

namespace {

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++count;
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
    QTest::qWait(50);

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
        QCoreApplication::processEvents();
    }
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(counters[i]->count, 0) << labels[i]->text().toStdString();
    EXPECT_EQ(picture.count, 0);

    e.naglowek->setText("D");
    fx.tick();
    QCoreApplication::processEvents();
    EXPECT_GE(counters[0]->count, 1);
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_EQ(counters[i]->count, 0) << labels[i]->text().toStdString();
}
