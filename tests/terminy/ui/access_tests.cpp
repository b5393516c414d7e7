// The scheduler for the keyboard and the screen reader.
#include "terminy/ui/tterminy_f.h"
#include "tests/support/accessiblecontrols.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

// Follows one entry from typing to deletion by keyboard alone. The three lists of faults come
// first and have to be empty, since a control without a name or out of reach of the Tab key would
// make the rest useless to someone without a mouse.
TEST(SchedulerAccess, EnterInTheTextAddsDeleteOnTheListDeletesAndEveryControlIsNamed) {
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    ScriptedPlatform platform;
    Tterminy_f window(platform, folder.path(), QStringLiteral("Moje zadania"));
    window.show();
    QApplication::setActiveWindow(&window);  // shortcuts answer in the active window

    EXPECT_EQ(accessiblecontrols::unnamed(window), QStringList());
    EXPECT_EQ(accessiblecontrols::unfocusable(window), QStringList());
    EXPECT_EQ(accessiblecontrols::tabOrderFaults(window), QStringList());
    EXPECT_EQ(accessiblecontrols::name(*window.tresc), QStringLiteral("Treść:"));

    window.tresc->setFocus();
    QTest::keyClicks(window.tresc, "Zebranie");
    QTest::keyClick(window.tresc, Qt::Key_Return);
    // Return in the text field does what the Add button does. An ASSERT is needed because row 0 is
    // read next.
    ASSERT_EQ(window.listawpisow->topLevelItemCount(), 1);
    EXPECT_EQ(window.listawpisow->topLevelItem(0)->text(Tterminy_f::ColumnText), QStringLiteral("Zebranie"));

    // Delete in the text field edits the text; on the list it deletes the entry, after the question.
    QTest::keyClick(window.tresc, Qt::Key_Delete);
    // The key was taken by the text field, so no question may have been asked yet.
    EXPECT_TRUE(platform.texts("ask").isEmpty());
    window.listawpisow->setFocus();
    // The focus alone does not say which entry is meant; Delete acts on the current row.
    window.listawpisow->setCurrentItem(window.listawpisow->topLevelItem(0));
    // The answer has to wait in the queue before the key is pressed, because the question is asked
    // and answered while the key is being handled.
    platform.answers.push_back(true);
    QTest::keyClick(window.listawpisow, Qt::Key_Delete);
    EXPECT_EQ(platform.texts("ask"), QStringList{QStringLiteral("Usunąć wpis „Zebranie” ?")});
    EXPECT_EQ(window.listawpisow->topLevelItemCount(), 0);
}

// A label or field that fits at one font size can be cut or covered at another, so the window is
// built anew for each size and measured there.
TEST(SchedulerAccess, TheFormReadsUnderADarkPaletteAndHoldsItsTextsAtEveryDesktopFontSize) {
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    ScriptedPlatform platform;
    for (const int points : {9, 11, 14}) {
        SCOPED_TRACE(points);
        const accessiblecontrols::DesktopFont font(points);
        const accessiblecontrols::DarkPalette dark;
        // Built after the font and the palette, so it takes its sizes and colours from them, and
        // destroyed before them, since locals go in reverse order.
        Tterminy_f window(platform, folder.path(), QStringLiteral("Moje zadania"));
        window.data->setDate(QDate(2026, 12, 17));
        EXPECT_EQ(accessiblecontrols::faintTexts(window), QStringList());
        // The fields show their whole text, and none covers a label.
        for (QAbstractSpinBox* field :
             {static_cast<QAbstractSpinBox*>(window.data), static_cast<QAbstractSpinBox*>(window.godzina)})
            EXPECT_GE(field->width(), field->sizeHint().width());
        // geometry() is relative to the parent, so rectangles compare only between widgets of the
        // same parent. That is why just the direct children of the window are searched for labels.
        for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            for (QWidget* field : {static_cast<QWidget*>(window.data), static_cast<QWidget*>(window.godzina),
                                   static_cast<QWidget*>(window.calydzien), static_cast<QWidget*>(window.tresc)})
                EXPECT_FALSE(label->geometry().intersects(field->geometry()))
                    << label->text().toStdString() << " under " << field->accessibleName().toStdString();
    }
}

// Under a dark scheme an empty "cały dzień" box stays light inside, a ticked one
// shows a dark tick: the two never look alike.
TEST(SchedulerAccess, TheAllDayBoxLooksTickedOnlyWhenTicked) {
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    ScriptedPlatform platform;
    const accessiblecontrols::DarkPalette dark;
    Tterminy_f window(platform, folder.path(), QStringLiteral("Moje zadania"));
    window.show();
    // The style says where it draws the indicator, in the check box's own coordinates, so the test
    // does not assume a place or size for it.
    QStyleOptionButton option;
    option.initFrom(window.calydzien);
    const QRect box =
        window.calydzien->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, window.calydzien);
    // The darkest pixel inside the box, its frame left out.
    const auto darkest = [&] {
        // Drawn afresh on each call, so the same function serves for the empty and the ticked
        // state.
        const QImage image = window.calydzien->grab().toImage();
        // Starts at the lightest value. Three pixels are skipped on each side, because a dark
        // frame would otherwise make an empty box look ticked.
        int lightness = 255;
        for (int y = box.top() + 3; y <= box.bottom() - 3; ++y)
            for (int x = box.left() + 3; x <= box.right() - 3; ++x)
                lightness = std::min(lightness, QColor(image.pixel(x, y)).lightness());
        return lightness;
    };
    window.calydzien->setChecked(false);
    // The two limits lie far apart, 200 and 100 on a scale to 255, so a box that is grey in both
    // states fails at least one of them.
    EXPECT_GT(darkest(), 200);
    window.calydzien->setChecked(true);
    EXPECT_LT(darkest(), 100);
}

// The header of the days never cuts a name: "niedz." where it fits, one letter a
// day at a font too large for it.
TEST(SchedulerAccess, TheDayNamesFitTheirColumnsAtEveryDesktopFontSize) {
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    ScriptedPlatform platform;
    for (const int points : {9, 11, 14, 20}) {
        SCOPED_TRACE(points);
        const accessiblecontrols::DesktopFont font(points);
        Tterminy_f window(platform, folder.path(), QStringLiteral("Moje zadania"));
        window.show();
        // Lets the layout that follows show() finish; the column widths read below would otherwise
        // not be final.
        QCoreApplication::processEvents();
        // QCalendarWidget does not offer its table through its interface, so the table is found by
        // the object name Qt gives it. Row 0 of its model holds the names of the days.
        auto* days = window.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
        ASSERT_NE(days, nullptr);
        const QFontMetrics metrics(days->font());
        QStringList header;
        for (int column = 0; column < 7; ++column) {
            const QString name = days->model()->index(0, column).data().toString();
            header << name;
            // The 4 pixels leave a little room around the name, so text that fills its column
            // exactly counts as too wide.
            EXPECT_LE(metrics.horizontalAdvance(name) + 4, days->columnWidth(column)) << name.toStdString();
        }
        // The week begins on Monday, which makes the last column Sunday. Only the full short name
        // or the single letter passes, so a name cut in the middle fails.
        EXPECT_TRUE(header.last() == QStringLiteral("niedz.") || header.last() == QStringLiteral("N"))
            << header.join(u' ').toStdString();
    }
}
