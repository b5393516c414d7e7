// The notes windows for the keyboard and the screen reader.
#include "notes/ui/wyglad/linklabel.h"
#include "notesfixture.h"
#include "tests/support/accessiblecontrols.h"

#include <QApplication>
#include <QTest>

namespace {

namespace a11y = accessiblecontrols;

class NotesAccessTest : public NotesTest {
protected:
    void SetUp() override {
        start();
        list().show();
        list().activateWindow();
        // Without an active window there may be no focus widget to receive the keys.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list()));
    }

    // Sends the key to whichever control holds the focus, not to the window, so a shortcut passes
    // only if it works from where the user really is.
    void press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
};

}  // namespace

TEST_F(NotesAccessTest, BothWindowsAreNamedFramesWithNamedControlsAndFocusableButtons) {
    // A topic is added and opened so that the editor is checked while in use, with its title set.
    addTopic(QStringLiteral("Matematyka"));
    openRow(0);
    for (QWidget* window : {static_cast<QWidget*>(&list()), static_cast<QWidget*>(&editor())}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_FALSE(a11y::name(*window).isEmpty());
        EXPECT_EQ(a11y::role(*window), QAccessible::Window);
        EXPECT_EQ(a11y::unnamed(*window), QStringList());
        EXPECT_EQ(a11y::unfocusable(*window), QStringList());
        EXPECT_EQ(a11y::tabOrderFaults(*window), QStringList());
    }
    EXPECT_EQ(a11y::name(*list().SpeedButton9), "Czcionka notatek");
    EXPECT_EQ(a11y::name(*list().listazadan), "Lista tematów");
    EXPECT_EQ(a11y::role(*list().Label2), QAccessible::Link);
}

TEST_F(NotesAccessTest, KeysAddOpenWriteReturnDeleteAndPrintWithoutTheMouse) {
    EXPECT_EQ(QApplication::focusWidget(), list().listazadan);
    // The name is queued first, because Insert asks for it at once.
    platform.inputs.push_back(QStringLiteral("Matematyka"));
    press(list(), Qt::Key_Insert);
    EXPECT_EQ(shownTopics(), QStringList{"000 Matematyka"});

    press(list(), Qt::Key_Down);
    press(list(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&editor()));
    EXPECT_EQ(QApplication::focusWidget(), editor().Memo1);
    QTest::keyClicks(editor().Memo1, "Zadania");
    press(editor(), Qt::Key_Escape);  // leaves as "Powrót" does: saved
    EXPECT_FALSE(editor().isVisible());
    EXPECT_TRUE(notes("000_notatki.dat").startsWith("Zadania"));

    // The editor has just closed, and the next keys need the list to be active again.
    list().activateWindow();
    platform.printers.push_back(nullptr);
    press(list(), Qt::Key_P, Qt::ControlModifier);
    // The emptied queue is the proof that Ctrl+P got as far as asking for a printer.
    EXPECT_TRUE(platform.printers.empty());

    // The answer is no, so the question must appear once and the topic must stay in the list.
    platform.answers.push_back(false);
    press(list(), Qt::Key_Delete);
    EXPECT_EQ(platform.texts("ask"), QStringList{"Usunąć temat z listy ?"});
    EXPECT_EQ(shownTopics(), QStringList{"000 Matematyka"});
}
