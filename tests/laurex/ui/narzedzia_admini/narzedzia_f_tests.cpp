/*
 * Drives the administrator tools window through its radio buttons and its run button, with the
 * platform answering the question that precedes an operation. A case picks an operation, queues an
 * answer, clicks, and then compares the recorded messages, the files in the program folder and the
 * launch state. Clearing the history touches both the file and the state in memory, so tests that
 * go on to a later start must save and load in the order the program would.
 */
#include "laurex/model/modul_hist/launchhistory.h"
#include "laurex/ui/modul_hist/histo_f.h"
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"
#include "shared/model/core/clockformat.h"
#include "tests/laurex/ui/historyfixture.h"
#include "tests/support/programfolder.h"
#include "tests/support/scriptedplatform.h"

#include <QApplication>
#include <QFile>
#include <QHelpEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

const QString question = QStringLiteral("Wykonać wskazaną operację ?");
const QString completed = QStringLiteral("Wybrana operacja została zakończona");

// Date and time are fixed, so records made here differ only in the counter and can be compared
// byte for byte.
QByteArray recordWithCounter(const QString& counter) {
    return historyRecord(QStringLiteral("01/02/2025"), QStringLiteral("08:00:00"), counter);
}

class AdminTools : public FreshHistory {
protected:
    ScriptedPlatform platform;
};

}  // namespace

TEST_F(AdminTools, OpensWithNoOperationSelectedAndTheNotice) {
    Tnarzedzia_f window(platform, launches);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Narzędzia administratora"));
    EXPECT_EQ(window.size(), QSize(385, 400));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_FALSE(window.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(window.op3->isChecked());
    EXPECT_FALSE(window.op4->isChecked());
    EXPECT_TRUE(window.SpeedButton2->toolTip().isEmpty());
    EXPECT_FALSE(window.Memo1->isEnabled());
    // The blanks at the ends of the first three lines are part of the expected text.
    EXPECT_EQ(window.Memo1->toPlainText().split(QLatin1Char('\n')),
              QStringList({QStringLiteral("Wszystkie operacje są możliwe do wykonania przez użytkownika "),
                           QStringLiteral("zalogowane na prawach administratora. Przed wykonaniem wskazanej "),
                           QStringLiteral("operacji zapoznaj się z opinią wsparcia technicznego aby uniknąć "),
                           QStringLiteral("ewentualnych problemów.")}));
}

TEST_F(AdminTools, SelectingAnOperationDescribesItOnTheButtonLineByLine) {
    Tnarzedzia_f window(platform, launches);
    // A click takes the user's way through the radio button, so the signals of a real selection
    // are emitted.
    window.op3->click();
    EXPECT_EQ(window.SpeedButton2->toolTip(),
              QStringLiteral("Operacja wyzeruje dane dotyczące historii uruchomień programu\r"
                             "Poprzednie informacje ulegną skasowaniu"));

    window.show();
    // Sending the help event by hand brings up the tip without the hover delay. The stored text
    // separates its lines with a carriage return, the tip on screen with a line feed.
    QHelpEvent hover(QEvent::ToolTip, QPoint(4, 4), window.SpeedButton2->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(window.SpeedButton2, &hover);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Operacja wyzeruje dane dotyczące historii uruchomień programu\n"
                                               "Poprzednie informacje ulegną skasowaniu"));
    // The tip belongs to the whole application, so it is taken down before the test goes on.
    QToolTip::hideText();

    window.op4->click();
    // Selecting one operation must release the other, otherwise both could run after a single Yes.
    EXPECT_FALSE(window.op3->isChecked());
    EXPECT_EQ(window.SpeedButton2->toolTip(), QStringLiteral("Operacja wyzeruje dane dotyczące archiwizacji programu\r"
                                                             "Poprzednie informacje ulegną skasowaniu"));
}

TEST_F(AdminTools, RunsOnlyTheSelectedOperationAfterYes) {
    const QStringList registerFiles = {QStringLiteral("Admini/data_ar.dat"), QStringLiteral("Admini/data_adr.dat"),
                                       QStringLiteral("Admini/DATA_OR.DAT"), QStringLiteral("Admini/data_odr.dat")};
    const QString history = QStringLiteral("Admini/historia.dat");
    const QString unrelated = QStringLiteral("Admini/data_xx.dat");
    enum Selection { None, History, Register };
    // Each row gives the input (selection, answer, whether the files exist) and the two expected
    // effects. A cleared flag may be set with no files present: for the history the file is then
    // created, for the register its files are simply absent.
    const struct {
        const char* name;
        Selection selection;
        bool yes;
        bool filesPresent;
        bool historyCleared;
        bool registerCleared;
    } cases[] = {
        {"register, all present", Register, true, true, false, true},
        {"register, none present", Register, true, false, false, true},
        {"history", History, true, true, true, false},
        {"history, no file yet", History, true, false, true, false},
        {"nothing selected", None, true, true, false, false},
        {"register, No", Register, false, true, false, false},
        {"history, No", History, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through the whole loop, so the state of the previous case has to be
        // dropped, or a counter left by a cleared history would show up in the next one.
        launches = {};
        ProgramFolder folder;
        const QByteArray stored = recordWithCounter(QStringLiteral("41"));
        if (c.filesPresent) {
            folder.write(history, stored);
            for (const QString& file : registerFiles + QStringList{unrelated})
                folder.write(file, "rejestr");
        }
        Tnarzedzia_f window(platform, launches);
        if (c.selection == History)
            window.op3->click();
        if (c.selection == Register)
            window.op4->click();
        // Messages from opening the window or selecting are discarded, so the comparison below
        // covers the run button alone.
        platform.messages.clear();
        platform.answers = {c.yes};

        window.SpeedButton2->click();

        // The question comes even when nothing is selected, and Yes then still ends in the
        // completion notice. No leaves the question as the only message.
        QStringList expected = {QStringLiteral("ask:Pytanie:") + question};
        if (c.yes)
            expected << QStringLiteral("inform:Informacja:") + completed;
        QStringList seen;
        for (const auto& m : platform.messages)
            seen << m.kind + QLatin1Char(':') + m.caption + QLatin1Char(':') + m.text;
        EXPECT_EQ(seen, expected);

        // A register file survives only if it was there and was not cleared. For "history" that is
        // true && !false, so it must exist; for "register, none present" it is false && !true, so
        // it must not.
        for (const QString& file : registerFiles)
            EXPECT_EQ(QFile::exists(folder.file(file)), c.filesPresent && !c.registerCleared) << file.toStdString();
        if (c.filesPresent) {
            // A file with a similar name in the same folder must outlive every operation, which
            // rules out deletion by a pattern such as data_*.
            EXPECT_TRUE(QFile::exists(folder.file(unrelated)));
        }
        if (c.historyCleared) {
            // Clearing writes an empty record of 79 zero bytes instead of removing the file, and
            // the present start becomes number 1.
            EXPECT_EQ(folder.read(history), QByteArray(79, '\0'));
            EXPECT_EQ(launches.counterText, QStringLiteral("1"));
        } else if (c.filesPresent) {
            EXPECT_EQ(folder.read(history), stored);
        }
    }
}

TEST_F(AdminTools, AFailedReloadAfterClearingStopsBeforeTheCompletionNotice) {
    // Without the Admini folder the history record cannot be stored or read back, which makes the
    // operation fail after the user has said Yes.
    ProgramFolder folder{QStringList()};
    Tnarzedzia_f window(platform, launches);
    window.op3->click();
    platform.answers = {true};

    window.SpeedButton2->click();

    // The failure reaches the user as one error message and does not leave the click as an
    // exception. The completion notice must not follow it.
    EXPECT_EQ(platform.errors().size(), 1);
    EXPECT_TRUE(platform.texts(QStringLiteral("inform")).isEmpty());
}

TEST_F(AdminTools, ClearedHistoryShowsTheMomentOfClearingAtTheNextStart) {
    ProgramFolder folder;
    folder.write(QStringLiteral("Admini/historia.dat"), recordWithCounter(QStringLiteral("41")));
    load();

    // The clock is moved before clearing, because clearing takes this moment as the start it
    // keeps: 4 January 2027, 14:05:06, counter 1.
    platform.clock = QDateTime(QDate(2027, 1, 4), QTime(14, 5, 6));
    Tnarzedzia_f tools(platform, launches);
    tools.op3->click();
    platform.answers = {true};
    tools.SpeedButton2->click();
    // Clearing leaves zero bytes in the file, and save writes the present start over them. Without
    // this step the next start would find an empty record.
    save();

    // Emptying the state and moving the clock a day on stands for a new run of the program, which
    // knows only what the file holds.
    launches = {};
    platform.clock = QDateTime(QDate(2027, 1, 5), QTime(8, 0, 0));
    load();
    Thisto_f history(platform, launches);
    history.FormCreate();
    // The window shows the stored start, so the moment of clearing appears and not 5 January, the
    // present start.
    EXPECT_EQ(history.Label4->text(), clockformat::shortDate(QDate(2027, 1, 4)));
    EXPECT_EQ(history.Label5->text(), clockformat::longTime(QTime(14, 5, 6)));
    EXPECT_EQ(history.Label6->text(), QStringLiteral("1"));
}

TEST_F(AdminTools, PowrotHidesTheWindow) {
    Tnarzedzia_f window(platform, launches);
    // Shown first, so that the hidden state afterwards is the work of the button.
    window.show();
    window.SpeedButton1->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(window.isEnabled());
}
