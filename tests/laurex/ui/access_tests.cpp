// The editor's windows for the keyboard and the screen reader.
#include "editorfixture.h"
#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/ui/dyplom/marginspinedit.h"
#include "laurex/ui/dyplom/podglad_f.h"
#include "laurex/ui/laurexwindows.h"
#include "laurex/ui/modul_hist/histo_f.h"
#include "laurex/ui/narzedzia_admini/narzedzia_f.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "shared/ui/Wizyt/wizyt.h"
#include "tests/support/accessiblecontrols.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>

namespace {

namespace a11y = accessiblecontrols;

struct Suite {
    EditorFixture fx;
    std::unique_ptr<LaurexWindows> windows = createLaurexWindows(fx.platform);
    TForm1& e = *windows->form1;

    Suite() {
        e.Timer1->stop();
        e.Dyplomydlalisty1Click();  // the list window is made on first use
        e.lista_f->powrotClick();
    }

    void tick(int times = 1) {
        for (int i = 0; i < times; ++i)
            e.Timer1Timer();
    }

    // Shortcuts answer in the active window only.
    void activate(QWidget& window) {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
};

}  // namespace

TEST(EditorAccess, EveryWindowIsNamedAndEveryControlTooAndEveryButtonTakesTheFocus) {
    Suite s;
    s.e.Dyplomydlalisty1Click();  // its controls are disabled while it is closed
    const std::pair<QWidget*, QString> windows[] = {
        {&s.e, QStringLiteral("Edytor dyplomów")},
        {s.windows->form3.get(), QStringLiteral("Wizytówka")},
        {s.windows->histo_f.get(), QStringLiteral("Historia")},
        {s.windows->narzedzia_f.get(), QStringLiteral("Narzędzia administratora")},
        {s.e.lista_f, QStringLiteral("Dyplomy dla listy osób")},
    };
    for (const auto& [window, name] : windows) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(a11y::name(*window), name);
        EXPECT_TRUE(a11y::role(*window) == QAccessible::Window || a11y::role(*window) == QAccessible::Dialog);
        EXPECT_EQ(a11y::unnamed(*window), QStringList());
        EXPECT_EQ(a11y::unfocusable(*window), QStringList());
        EXPECT_EQ(a11y::tabOrderFaults(*window), QStringList());
    }
    // Named after the labels the eye reads them by.
    const std::pair<QWidget*, const char*> fields[] = {
        {s.e.naglowek, "Nagłówek"},
        {s.e.dla, "Dla"},
        {s.e.Edit3, "Treść, linia 3"},
        {s.e.marginesl, "Nagłówek, margines lewy"},
        {s.e.mag, "Dla, margines górny"},
        {s.e.ml, "Treść, margines lewy"},
        {s.e.margin_wz_g, "Położenie na kartce papieru, margines górny"},
        {s.e.SpeedButton4, "Drukuj dyplom"},
        {s.e.SpeedButton9, "Czcionka treści"},
    };
    for (const auto& [field, name] : fields)
        EXPECT_EQ(a11y::name(*field), QString::fromUtf8(name));
    EXPECT_EQ(a11y::role(*s.e.Image1), QAccessible::Graphic);
}

TEST(EditorAccess, TabFollowsThePanelsTopDownThenTheCommandsAndTheEditorStartsOnTheHeader) {
    Suite s;
    s.activate(s.e);
    EXPECT_EQ(QApplication::focusWidget(), s.e.naglowek);
    const QWidget* expected[] = {s.e.SpeedButton7, s.e.marginesl, s.e.marginesg, s.e.dla,
                                 s.e.SpeedButton8, s.e.mal,       s.e.mag,       s.e.Edit1};
    for (const QWidget* next : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next);
    }
    EXPECT_EQ(a11y::tabOrderFaults(s.e), QStringList());
    s.e.SpeedButton5->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.e.SpeedButton5, Qt::Key_Return);  // a focused command answers Return
    EXPECT_TRUE(s.e.Panel6->isVisible());
    QTest::keyClick(s.e.SpeedButton10, Qt::Key_Space);
    EXPECT_FALSE(s.e.Panel6->isVisible());
}

TEST(EditorAccess, TheHelpPanelTakesTheFocusHidesWhatItCoversAndEscapeGivesTheFocusBack) {
    Suite s;
    s.activate(s.e);
    s.e.dla->setFocus(Qt::TabFocusReason);
    QTest::keyClick(s.e.dla, Qt::Key_F1);
    ASSERT_TRUE(s.e.Panel6->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s.e.Memo1);
    QTest::keyClicks(QApplication::focusWidget(), "abc");
    EXPECT_EQ(s.e.dla->text(), "");
    EXPECT_EQ(s.e.Edit1->text(), "");
    // Only the panel's own text and button are left to Tab and to a screen reader.
    EXPECT_EQ(a11y::tabChain(s.e), (QList<QWidget*>{s.e.Memo1, s.e.SpeedButton10}));
    const QList<QWidget*> hidden = {s.e.naglowek, s.e.dla, s.e.Edit1, s.e.margin_wz_l, s.e.SpeedButton6, s.e.Image1};
    for (QWidget* covered : hidden) {
        EXPECT_FALSE(covered->isVisible());
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(covered)->state().invisible);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), s.e.SpeedButton10);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(s.e.Panel6->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), s.e.dla);
    EXPECT_TRUE(s.e.Image1->isVisible());
    EXPECT_TRUE(s.e.naglowek->isVisible());
    EXPECT_EQ(a11y::tabOrderFaults(s.e), QStringList());
}

TEST(EditorAccess, EveryTextOfEveryWindowReadsUnderTheLightAndTheDarkPalette) {
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        std::optional<a11y::DarkPalette> palette;
        if (dark)
            palette.emplace();
        Suite s;
        s.e.Dyplomydlalisty1Click();  // open, as a user sees it
        for (QWidget* window : {static_cast<QWidget*>(&s.e), static_cast<QWidget*>(s.windows->histo_f.get()),
                                static_cast<QWidget*>(s.windows->narzedzia_f.get()),
                                static_cast<QWidget*>(s.windows->form3.get()), static_cast<QWidget*>(s.e.lista_f)})
            EXPECT_EQ(a11y::faintTexts(*window), QStringList()) << a11y::name(*window).toStdString();
    }
}

namespace {

// Where the field's text, as drawn, touches the first or the last row inside its
// frame, which is where the field cuts a glyph: "top", "bottom" or "" when whole.
std::string cutEdge(QLineEdit& field) {
    const QImage image = field.grab().toImage();
    const int frame = field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    const auto inked = [&](int row) {
        for (int x = frame + 1; x < image.width() - frame - 1; ++x)
            if (qGray(image.pixel(x, row)) < 96)
                return true;
        return false;
    };
    return inked(frame) ? "top" : inked(image.height() - 1 - frame) ? "bottom" : "";
}

}  // namespace

// The fields keep their places and heights; a larger desktop font must not cut the
// top of "Ś" or the tail of "g". Lato's accents and tails reach beyond the line its
// metrics give.
TEST(EditorAccess, TheTextFieldsHoldTheirTextWholeAtLargerDesktopFonts) {
    for (const char* family : {"DejaVu Sans", "Lato"})
        for (const int points : {10, 11, 14}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(points));
            const a11y::DesktopFont font(points, QString::fromLatin1(family));
            Suite s;
            for (QLineEdit* field : {s.e.naglowek, s.e.dla, s.e.Edit1, s.e.Edit6}) {
                SCOPED_TRACE(a11y::name(*field).toStdString());
                field->setText(QStringLiteral("{Średnia} Hg"));
                EXPECT_EQ(cutEdge(*field), "");
                EXPECT_EQ(QFontInfo(field->font()).family(), family);
                EXPECT_GE(QFontInfo(field->font()).pixelSize(), 9);
            }
            EXPECT_EQ(s.e.dla->geometry(), QRect(8, 24, 473, 17));
            EXPECT_EQ(s.e.Edit2->geometry(), QRect(8, 40, 481, 17));
        }
}

// A desktop font changed while the editor is open reaches the fields, fitted again.
TEST(EditorAccess, TheTextFieldsFollowADesktopFontChangedWhileOpen) {
    Suite s;
    s.e.dla->setText(QStringLiteral("{Średnia} Hg"));
    const a11y::DesktopFont font(14, QStringLiteral("Lato"));
    EXPECT_EQ(QFontInfo(s.e.dla->font()).family(), "Lato");
    EXPECT_EQ(cutEdge(*s.e.dla), "");
}

// Every command key works wherever the cursor stands, and no key of a command ends
// up typed into the field (Ctrl+E once moved the name off the design).
TEST(EditorAccess, EveryShortcutRunsItsCommandFromEveryField) {
    Suite s;
    s.activate(s.e);
    ScriptedPlatform& p = s.fx.platform;
    std::size_t dialogs = 0;
    QWidget* current = nullptr;
    // A command on a key that fields keep for themselves in every keyboard scheme
    // (the next word), as X11's fields keep Ctrl+E for the end of the line.
    int probed = 0;
    int probedBefore = 0;
    auto* probe = new QAction(&s.e);
    probe->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Right));
    s.e.addAction(probe);
    QObject::connect(probe, &QAction::triggered, [&] { ++probed; });
    const auto fileDialog = [&](std::deque<std::optional<QString>>& answers) {
        return [&] {
            dialogs = p.fileDialogs.size();
            answers.push_back(std::nullopt);  // cancelled: the command reached its dialog
        };
    };
    const auto shownDialog = [&](const char* pattern) {
        return [&, pattern] { return p.fileDialogs.size() == dialogs + 1 && p.fileDialogs.back().pattern == pattern; };
    };
    struct Shortcut {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::function<void()> prepare;
        std::function<bool()> ran;
    };
    const Shortcut shortcuts[] = {
        {"Ctrl+PgDown", Qt::Key_PageDown, Qt::ControlModifier, [] {}, [&] { return s.e.Panel3->text() == "0002"; }},
        {"Ctrl+PgUp", Qt::Key_PageUp, Qt::ControlModifier, [] {}, [&] { return s.e.Panel3->text() == "0001"; }},
        {"Ctrl+O", Qt::Key_O, Qt::ControlModifier, fileDialog(p.openNames), shownDialog("*.dyp")},
        {"Ctrl+S", Qt::Key_S, Qt::ControlModifier, fileDialog(p.saveNames), shownDialog("*.dyp")},
        {"Ctrl+E", Qt::Key_E, Qt::ControlModifier, fileDialog(p.saveNames), shownDialog("*.pdf")},
        {"Ctrl+P", Qt::Key_P, Qt::ControlModifier, [&] { p.printers.push_back(nullptr); },
         [&] { return p.printers.empty(); }},
        {"Ctrl+Shift+P", Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, [] {},
         [&] {
             // The print preview opens beside the editor; hidden again, the field has the keyboard back.
             const bool shown = s.e.podglad_f && s.e.podglad_f->isVisible();
             if (s.e.podglad_f)
                 s.e.podglad_f->hide();
             s.activate(s.e);
             current->setFocus(Qt::OtherFocusReason);
             return shown;
         }},
        {"F1", Qt::Key_F1, Qt::NoModifier, [] {},
         [&] {
             const bool shown = s.e.Panel6->isVisible();
             s.e.SpeedButton10Click();  // gives the focus back to the field
             return shown;
         }},
        {"Ctrl+N", Qt::Key_N, Qt::ControlModifier, [&] { s.e.naglowek->setText(QStringLiteral("Dyplom")); },
         [&] { return s.e.naglowek->text().isEmpty(); }},
        {"a key the field keeps", Qt::Key_Right, Qt::ControlModifier, [&] { probedBefore = probed; },
         [&] { return probed == probedBefore + 1; }},
    };
    QWidget* const fields[] = {s.e.naglowek, s.e.dla, s.e.Edit1, s.e.Edit6, s.e.marginesl,   s.e.marginesg,
                               s.e.mal,      s.e.mag, s.e.ml,    s.e.mg,    s.e.margin_wz_l, s.e.margin_wz_g};
    for (QWidget* field : fields) {
        current = field;
        auto* margin = qobject_cast<MarginSpinEdit*>(field);
        for (const Shortcut& shortcut : shortcuts) {
            SCOPED_TRACE(testing::Message() << a11y::name(*field).toStdString() << ", " << shortcut.name);
            field->setFocus(Qt::TabFocusReason);
            ASSERT_EQ(QApplication::focusWidget(), field);
            if (margin)
                margin->setValue(43);
            shortcut.prepare();
            QTest::keyClick(field, shortcut.key, shortcut.modifiers);
            EXPECT_TRUE(shortcut.ran());
            if (margin)
                EXPECT_EQ(margin->text(), "43");
            EXPECT_EQ(QApplication::focusWidget(), field);
        }
    }
    EXPECT_TRUE(p.errors().isEmpty()) << p.errors().join('\n').toStdString();
    EXPECT_TRUE(s.e.SpeedButton4->toolTip().contains(QStringLiteral("Ctrl+P")));
}

TEST(EditorAccess, EscapeLeavesEachSecondWindowAsItsButtonDoesAndAWindowOpensOnItsFirstField) {
    Suite s;
    struct Case {
        const char* what;
        std::function<void()> open;
        QWidget* window;
        QWidget* first;
    };
    const Case cases[] = {
        {"about box", [&] { s.e.Wizytwka1Click(); }, s.windows->form3.get(), s.windows->form3->SpeedButton1},
        {"history", [&] { s.e.Historiauruchomie1Click(); }, s.windows->histo_f.get(), s.windows->histo_f->SpeedButton1},
        {"tools", [&] { s.e.Narzdziaadministratora1Click(); }, s.windows->narzedzia_f.get(),
         s.windows->narzedzia_f->op3},
        {"list", [&] { s.e.Dyplomydlalisty1Click(); }, s.e.lista_f, s.e.lista_f->lista},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (int time = 0; time < 2; ++time) {  // the second time too, after a hidden window lost its focus
            c.open();
            EXPECT_EQ(c.window->focusWidget(), c.first);
            // Shortcuts answer in the active window; offscreen, a window shown again may not become it.
            QApplication::setActiveWindow(c.window);
            QTest::keyClick(c.first, Qt::Key_Escape);
            EXPECT_FALSE(c.window->isVisible());
        }
    }
}

TEST(EditorAccess, ThePreviewSaysWhatIsOnThePage) {
    Suite s;
    s.tick();
    EXPECT_EQ(a11y::description(*s.e.Image1), "Wzór 0001, A4 pionowo. Nagłówek: pusty. Dla: pusty. Treść: pusta.");
    // The placeholders laid over the picture ("nagłówek", "Dla", "treść") are not read as texts.
    for (QLabel* label : {s.e.Label4, s.e.Label18, s.e.Label8}) {
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_EQ(a11y::name(*label), "");
        EXPECT_TRUE(QAccessible::queryAccessibleInterface(label)->state().invisible);
    }

    s.e.naglowek->setText(QStringLiteral("Dyplom"));
    s.e.dla->setText(QStringLiteral("Jan Kowalski"));
    s.e.Edit1->setText(QStringLiteral("za udział"));
    s.e.Edit3->setText(QStringLiteral("w konkursie"));
    s.e.SpeedButton2Click();
    s.tick(3);
    EXPECT_EQ(a11y::description(*s.e.Image1),
              "Wzór 0002, A4 pionowo. Nagłówek: Dyplom. Dla: Jan Kowalski. Treść: za udział / w konkursie.");
    s.e.SpeedButton3Click();  // "Nowy dyplom"
    s.tick();
    EXPECT_EQ(a11y::description(*s.e.Image1), "Wzór 0002, A4 pionowo. Nagłówek: pusty. Dla: pusty. Treść: pusta.");
}
