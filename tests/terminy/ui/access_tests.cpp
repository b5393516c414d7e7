// The scheduler for the keyboard and the screen reader.
#include "terminy/ui/tterminy_f.h"
#include "tests/support/accessiblecontrols.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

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
    ASSERT_EQ(window.listawpisow->topLevelItemCount(), 1);
    EXPECT_EQ(window.listawpisow->topLevelItem(0)->text(Tterminy_f::ColumnText), QStringLiteral("Zebranie"));

    // Delete in the text field edits the text; on the list it deletes the entry, after the question.
    QTest::keyClick(window.tresc, Qt::Key_Delete);
    EXPECT_TRUE(platform.texts("ask").isEmpty());
    window.listawpisow->setFocus();
    window.listawpisow->setCurrentItem(window.listawpisow->topLevelItem(0));
    platform.answers.push_back(true);
    QTest::keyClick(window.listawpisow, Qt::Key_Delete);
    EXPECT_EQ(platform.texts("ask"), QStringList{QStringLiteral("Usunąć wpis „Zebranie” ?")});
    EXPECT_EQ(window.listawpisow->topLevelItemCount(), 0);
}

TEST(SchedulerAccess, TheFormReadsUnderADarkPaletteAndHoldsItsTextsAtEveryDesktopFontSize) {
    ProgramFolder folder{{QStringLiteral("Terminarz")}};
    ScriptedPlatform platform;
    for (const int points : {9, 11, 14}) {
        SCOPED_TRACE(points);
        const accessiblecontrols::DesktopFont font(points);
        const accessiblecontrols::DarkPalette dark;
        Tterminy_f window(platform, folder.path(), QStringLiteral("Moje zadania"));
        window.data->setDate(QDate(2026, 12, 17));
        EXPECT_EQ(accessiblecontrols::faintTexts(window), QStringList());
        // The fields show their whole text, and none covers a label.
        for (QAbstractSpinBox* field :
             {static_cast<QAbstractSpinBox*>(window.data), static_cast<QAbstractSpinBox*>(window.godzina)})
            EXPECT_GE(field->width(), field->sizeHint().width());
        for (QLabel* label : window.findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            for (QWidget* field : {static_cast<QWidget*>(window.data), static_cast<QWidget*>(window.godzina),
                                   static_cast<QWidget*>(window.calydzien), static_cast<QWidget*>(window.tresc)})
                EXPECT_FALSE(label->geometry().intersects(field->geometry()))
                    << label->text().toStdString() << " under " << field->accessibleName().toStdString();
    }
}
