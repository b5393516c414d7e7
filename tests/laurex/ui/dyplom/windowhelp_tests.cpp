// F1 in every window of the editor.
#include "laurex/ui/dyplom/helptext.h"
#include "laurex/ui/dyplom/podglad_f.h"
#include "laurex/ui/laurexwindows.h"
#include "laurex/ui/modul_hist/histo_f.h"
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/ui/widgets/helpwindow.h"
#include "tests/laurex/ui/editorfixture.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// ASSERT needs a void function, and a failure leaves only this helper, not the calling test. The
// wait is needed because the window system grants activation later, through the event loop.
void activate(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

// The numbers that open the help's lines ("1.Wpisz…"), in order.
std::vector<int> stepNumbers(const QStringList& lines) {
    // Only digits at the very start of a line followed directly by a dot count, so "12.Tekst"
    // gives 12 and a number inside a sentence is passed over.
    static const QRegularExpression step(QStringLiteral("^(\\d+)\\."));
    std::vector<int> numbers;
    for (const QString& line : lines)
        if (const QRegularExpressionMatch match = step.match(line); match.hasMatch())
            numbers.push_back(match.captured(1).toInt());
    return numbers;
}

}  // namespace

TEST(WindowHelp, F1InEveryWindowOpensItsOwnHelpFramedAndEscapeGivesTheFocusBack) {
    EditorFixture fx;
    // The editor comes from the full set of windows and not from fx.start(), so fx.editor stays
    // null and fx.tick() cannot be used here. The timer is stopped by hand for the same reason.
    // Declared after fx, the windows are destroyed before the platform they were given.
    std::unique_ptr<LaurexWindows> windows = createLaurexWindows(fx.platform);
    TForm1& e = *windows->form1;
    e.Timer1->stop();
    // The list and the preview are opened first, because the table below copies their pointers.
    e.Dyplomydlalisty1Click();
    e.Podgladwydruku1Click();

    struct Case {
        const char* window;
        QWidget* shown;
        QStringList lines;
    };
    const Case cases[] = {
        {"list", e.lista_f, classListHelpLines()},
        {"preview", e.podglad_f, printPreviewHelpLines()},
        {"history", windows->histo_f.get(), historyHelpLines()},
        {"tools", windows->narzedzia_f.get(), toolsHelpLines()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        activate(*c.shown);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.shown->isAncestorOf(QApplication::focusWidget()); }, 2000))
            << "the window has the keyboard";
        // The widget that has the focus gets F1, and the same widget must have it again after
        // Escape. Focus moves through the event loop, hence the waits of up to two seconds.
        QWidget* before = QApplication::focusWidget();
        ASSERT_NE(before, nullptr);
        QTest::keyClick(before, Qt::Key_F1);
        auto* help = c.shown->findChild<HelpWindow*>();
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_EQ(help->tekst->toPlainText(), c.lines.join('\n'));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == help->tekst; }, 2000));
        auto* frame = help->findChild<QFocusFrame*>();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->widget(), help->tekst) << "the focused help shows its frame";
        QTest::keyClick(help->tekst, Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == before; }, 2000));
    }
}

TEST(WindowHelp, TheEditorsHelpNumbersItsStepsInARowAndTellsOfTodaysFeatures) {
    EditorFixture fx;
    TForm1& e = fx.start();
    const QStringList lines = e.Memo1->toPlainText().split('\n');
    const std::vector<int> numbers = stepNumbers(lines);
    // Without this an empty list would pass the loop below unchecked.
    ASSERT_FALSE(numbers.empty());
    // Steps must run 1, 2, 3 with no gap or repeat, so a step added in the middle means
    // renumbering those after it.
    for (std::size_t i = 0; i < numbers.size(); ++i)
        EXPECT_EQ(numbers[i], static_cast<int>(i) + 1);
    for (const QStringList& help : {classListHelpLines(), toolsHelpLines()}) {
        const std::vector<int> steps = stepNumbers(help);
        for (std::size_t i = 0; i < steps.size(); ++i)
            EXPECT_EQ(steps[i], static_cast<int>(i) + 1);
    }
    const QString text = lines.join('\n');
    for (const char* feature : {"{Imię}", ".xlsx", ".ods", ".xls", "Dodaj własny wzór", "PDF", "Podgląd wydruku",
                                "Cofnij", "Ponów", "Dyplomy dla listy osób"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(feature), Qt::CaseInsensitive)) << feature;

    // The help's text shows its focus while it has the keyboard.
    e.show();
    // Qt reports a focus widget only while one of the program's windows is active, so the editor
    // must be active before the click.
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    e.SpeedButton5->click();
    ASSERT_EQ(QApplication::focusWidget(), e.Memo1);
    auto* frame = e.Panel6->findChild<QFocusFrame*>();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->widget(), e.Memo1);
}
