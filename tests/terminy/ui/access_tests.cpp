// The scheduler for the keyboard and the screen reader.
#include "terminy/ui/tterminy_f.h"
#include "tests/support/accessiblecontrols.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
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
