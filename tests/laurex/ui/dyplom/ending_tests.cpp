/*
 * Follows the ways out of the program: the button, a close request and the menu entry. A queued
 * answer decides the question, and the outcome is read from the platform's exit code, the window's
 * opacity and the bytes of Admini/historia.dat. The button and the close request store the history
 * before ending, the menu does not, and a failed store keeps the program running.
 */
#include "tests/laurex/ui/editorfixture.h"
#include "tests/laurex/ui/historyfixture.h"
#include "tests/support/shortstringbytes.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// The counter takes 16 bytes from offset 32: a length byte and room for 15 characters.
QByteArray counterField(const QByteArray& history) { return history.mid(32, 16); }

QByteArray counterOf(int count) { return shortStringBytes(QByteArray::number(count), 15); }

}  // namespace

TEST(Ending, TheButtonAsksFadesOutSavesTheHistoryAndEnds) {
    EditorFixture fx;
    TForm1& e = fx.start();
    // The start leaves a record of 79 zeros, so a counter of 1 further down can only come from the
    // way out.
    EXPECT_EQ(fx.folder.read("Admini/historia.dat"), QByteArray(79, '\0'));

    fx.platform.answers.push_back(false);
    e.SpeedButton6->click();
    EXPECT_FALSE(fx.platform.exitCode.has_value());
    EXPECT_EQ(fx.folder.read("Admini/historia.dat"), QByteArray(79, '\0'));

    fx.platform.answers.push_back(true);
    e.SpeedButton6->click();
    ASSERT_EQ(fx.platform.exitCode, 0);
    // The fade stops at 10 of 255, about 0.04, and the window stays there once the program ends.
    EXPECT_NEAR(e.windowOpacity(), 10 / 255.0, 0.01);
    EXPECT_EQ(fx.platform.messages.back().caption, QStringLiteral("Pytanie..."));
    EXPECT_EQ(fx.platform.messages.back().text, QStringLiteral("Koniec pracy ?"));
    EXPECT_EQ(counterField(fx.folder.read("Admini/historia.dat")), counterOf(1));
}

TEST(Ending, ACloseRequestAsksAndNoKeepsTheProgramRunning) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.naglowek->setText("zostaje");
    fx.platform.answers.push_back(false);
    QCloseEvent refused;
    QCoreApplication::sendEvent(&e, &refused);
    // An event starts out accepted, so a refusal has to come from the window's own handler.
    EXPECT_FALSE(refused.isAccepted());
    EXPECT_FALSE(fx.platform.exitCode.has_value());
    EXPECT_EQ(e.naglowek->text(), "zostaje");

    fx.platform.answers.push_back(true);
    QCloseEvent accepted;
    QCoreApplication::sendEvent(&e, &accepted);
    EXPECT_EQ(fx.platform.exitCode, 0);
    EXPECT_EQ(counterField(fx.folder.read("Admini/historia.dat")), counterOf(1));
}

TEST(Ending, TheMenuEndsAtOnceWithoutSavingTheHistory) {
    EditorFixture fx;
    TForm1& e = fx.start();
    fx.platform.answers.push_back(true);
    e.Koniecpracy1->trigger();
    EXPECT_EQ(fx.platform.exitCode, 0);
    // Full opacity shows that the menu skips the fade as well as the store.
    EXPECT_NEAR(e.windowOpacity(), 1.0, 0.001);
    EXPECT_EQ(fx.folder.read("Admini/historia.dat"), QByteArray(79, '\0'));
}

TEST(Ending, AFailedHistorySaveIsReportedAndTheWindowComesBack) {
    EditorFixture fx;
    TForm1& e = fx.start();
    // Without its folder the history cannot be written, which makes the store fail after Yes.
    ASSERT_TRUE(QDir(fx.folder.file("Admini")).removeRecursively());
    fx.platform.answers.push_back(true);
    e.SpeedButton6->click();
    EXPECT_FALSE(fx.platform.exitCode.has_value());
    EXPECT_EQ(fx.platform.errors().size(), 1);
    // The fade has to be undone, or the user would be left with a nearly invisible window.
    EXPECT_NEAR(e.windowOpacity(), 1.0, 0.001);
}

TEST(Ending, AStartUpCutShortBeforeTheHistoryLeavesTheStoredHistoryAlone) {
    EditorFixture fx;
    const QByteArray stored = historyRecord("15.12.2026", "09:30:15", "41");
    fx.folder.write("Admini/historia.dat", stored);
    fx.folder.write("archiwizator_config.dat", "stare");
    // Read-only, so start-up fails here with one error, before it gets to the history.
    QFile::setPermissions(fx.folder.file("archiwizator_config.dat"), QFileDevice::ReadOwner | QFileDevice::ReadOther);
    TForm1& e = fx.start();
    ASSERT_EQ(fx.platform.errors().size(), 1);
    fx.platform.answers.push_back(true);
    e.SpeedButton6->click();
    EXPECT_EQ(fx.platform.exitCode, 0);
    // The history was not loaded in this run; storing it on the way out would replace the 41 on
    // disk.
    EXPECT_EQ(fx.folder.read("Admini/historia.dat"), stored);
    EXPECT_EQ(fx.folder.read("archiwizator_config.dat"), QByteArray("stare"));
}
