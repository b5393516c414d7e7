// The print preview kept open beside the editor.
#include "laurex/model/dyplom/diplomaprint.h"
#include "laurex/ui/dyplom/pageview.h"
#include "laurex/ui/dyplom/podglad_f.h"
#include "laurex/ui/wydruk/tlista_f.h"
#include "tests/laurex/ui/editorfixture.h"
#include "tests/support/accessiblecontrols.h"
#include "tests/support/designfiles.h"
#include "tests/support/poppler.h"
#include "tests/support/recordingdevice.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace {

namespace a11y = accessiblecontrols;

// The preview draws once typing pauses; this waits for that drawing.
bool redrawn(Tpodglad_f& window, const std::function<bool(const Diploma&)>& shows) {
    // Polls while events are processed and gives up after two seconds. It returns at once if the
    // condition already holds, so a caller needs a condition that was false before its change.
    return QTest::qWaitFor([&] { return shows(window.shown()); }, 2000);
}

Tpodglad_f& openPreview(EditorFixture& fx) {
    fx.editor->Podgladwydruku1Click();
    Tpodglad_f* window = fx.editor->podglad_f;
    // An ASSERT macro returns without a value and would not compile in a function that returns a
    // reference, hence EXPECT.
    EXPECT_NE(window, nullptr);
    return *window;
}

// Ink: the black of the texts, not the designs' red, as a box.
QRect inkBox(const QImage& page) {
    // Starts as a null rectangle, which a union ignores, so the first dark pixel sets the box and
    // later ones widen it. All three channels must be below 128: pure red (255, 0, 0) is left out,
    // and so are the pale edges of smoothed glyphs. A page without ink gives an empty box.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (const QRgb pixel = page.pixel(x, y); qRed(pixel) < 128 && qGreen(pixel) < 128 && qBlue(pixel) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

}  // namespace

// Each change is made in the editor while the preview stays open, and is then awaited in the
// diploma the window reports. The cases build on one another without a reset, so the comparison
// with currentDiploma() at the end covers their sum.
TEST(LivePreview, StaysOpenBesideTheEditorAndFollowsEveryChange) {
    EditorFixture fx;
    TForm1& e = fx.start();
    Tpodglad_f& window = openPreview(fx);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Podgląd wydruku"));
    // Non-modal, with no modal widget active: the editor has to go on taking input while the
    // preview is open.
    EXPECT_EQ(window.windowModality(), Qt::NonModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_FALSE(window.strona->page().isNull());
    EXPECT_TRUE(window.poprzednia->isHidden()) << "no list: no people to page through";

    struct Case {
        const char* change;
        std::function<void()> make;
        std::function<bool(const Diploma&)> shows;
    };
    // Red sits in the lowest byte of the colour, so 0x0000FF is red, not blue.
    const FontChoice bigRed{"Times New Roman", 40, 0x0000FF, 1};
    const Case cases[] = {
        {"typed header", [&] { QTest::keyClicks(e.naglowek, "Dyplom"); },
         [](const Diploma& d) { return d.texts.header == "Dyplom"; }},
        {"typed body line", [&] { QTest::keyClicks(e.Edit3, "za wzorowe"); },
         [](const Diploma& d) { return d.texts.bodyLines[2] == "za wzorowe"; }},
        {"font and colour",
         [&] {
             // The answer has to be queued before the click, since the font dialog is asked for
             // during it.
             fx.platform.fonts.push_back(bigRed);
             e.SpeedButton7->click();
         },
         [&](const Diploma& d) { return d.state.header.font == bigRed; }},
        {"margin", [&] { e.ml->setValue(77); }, [](const Diploma& d) { return d.state.body.left == 77; }},
        {"paper margin", [&] { e.margin_wz_g->setValue(3); },
         [](const Diploma& d) { return d.templateMargins == QPoint(0, 3); }},
        {"design", [&] { e.SpeedButton2->click(); }, [](const Diploma& d) { return d.state.templateNumber == 2; }},
        {"texts without their white box", [&] { e.Napisybezbialegotla1->trigger(); },
         [](const Diploma& d) { return d.transparentTexts; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // The key of a page's image changes when a new image takes its place. Taken before the
        // change, it shows that the page was drawn again and not just that the window's diploma
        // was updated.
        const qint64 before = window.strona->page().cacheKey();
        c.make();
        fx.tick();
        EXPECT_TRUE(redrawn(window, c.shows));
        EXPECT_NE(window.strona->page().cacheKey(), before);
    }
    EXPECT_EQ(window.shown(), e.currentDiploma());
    EXPECT_TRUE(a11y::description(*window.strona).contains("Dyplom")) << "the screen reader hears the page's texts";

    // An idle tick draws nothing.
    const qint64 idle = window.strona->page().cacheKey();
    fx.tick(20);
    // A drawing is put off until typing pauses, so the test gives a late one time to happen before
    // it compares the keys.
    QTest::qWait(300);
    EXPECT_EQ(window.strona->page().cacheKey(), idle);

    // The editor's own preview is left as it was: the header label at its layout place.
    EXPECT_EQ(e.Label4->pos(), QPoint(80, 60));
}

// A list of three people is entered first, then the preview is opened on it. Paging is done with
// real key presses sent to the focused widget, which also checks that the keys work without the
// mouse.
TEST(LivePreview, ShowsTheChosenPersonWithTheFieldsFilledAndPagesByKeys) {
    EditorFixture fx;
    TForm1& e = fx.start();
    e.dla->setText("{Imię} {Nazwisko}");
    e.Edit1->setText("uczeń klasy {Klasa}");
    fx.tick();
    e.Dyplomydlalisty1->trigger();
    e.lista_f->rodzaj->setCurrentIndex(1);
    // The first line names the columns that the placeholders in braces refer to; the people start
    // on the second line. Anna's row therefore turns "uczeń klasy {Klasa}" into "uczeń klasy 3b".
    e.lista_f->lista->setPlainText("Imię;Nazwisko;Klasa\nAnna;Nowak;3b\nJan;Kowalski;2a\nZofia;Żak;1c");

    Tpodglad_f& window = openPreview(fx);
    window.activateWindow();
    // The key presses below go to QApplication::focusWidget(), which is this window's widget only
    // once the window is active, so the test stops here if it is not.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(window.shown().texts.recipient, "Anna Nowak");
    EXPECT_EQ(window.shown().texts.bodyLines[0], "uczeń klasy 3b");
    EXPECT_EQ(window.osoba->text(), QStringLiteral("Osoba 1 z 3: Anna Nowak"));
    EXPECT_TRUE(a11y::description(*window.strona).contains("Anna Nowak"));
    EXPECT_EQ(a11y::name(*window.nastepna), QStringLiteral("Następna osoba"));
    EXPECT_EQ(a11y::name(*window.poprzednia), QStringLiteral("Poprzednia osoba"));
    EXPECT_FALSE(window.poprzednia->isEnabled());

    struct Step {
        QKeyCombination key;
        const char* recipient;
    };
    // Page Down and Alt+Right go forward, Page Up and Alt+Left back, so the persons shown are 2,
    // 3, 3, 2 and 1. The third step presses on past the end.
    const Step steps[] = {
        {QKeyCombination(Qt::Key_PageDown), "Jan Kowalski"},
        {QKeyCombination(Qt::ALT, Qt::Key_Right), "Zofia Żak"},
        {QKeyCombination(Qt::Key_PageDown), "Zofia Żak"},  // the last stays
        {QKeyCombination(Qt::ALT, Qt::Key_Left), "Jan Kowalski"},
        {QKeyCombination(Qt::Key_PageUp), "Anna Nowak"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.recipient);
        QTest::keyClick(QApplication::focusWidget(), step.key.key(), step.key.keyboardModifiers());
        // Checked without waiting: unlike an edit, paging must change the diploma shown during the
        // key press itself.
        EXPECT_EQ(window.shown().texts.recipient, QString::fromUtf8(step.recipient));
        EXPECT_TRUE(window.osoba->text().endsWith(QString::fromUtf8(step.recipient)));
    }

    // The editor's own diploma keeps its placeholders.
    EXPECT_EQ(e.dla->text(), "{Imię} {Nazwisko}");
    // A change in the editor shows on the chosen person's page.
    window.nastepnaClick();
    e.Edit1->setText("uczennica klasy {Klasa}");
    fx.tick();
    EXPECT_TRUE(redrawn(window, [](const Diploma& d) { return d.texts.bodyLines[0] == "uczennica klasy 2a"; }));
}

// Both drawn by the one printout: each text stands within a pixel of where the PDF
// has it at the preview's resolution, on a portrait page and on a landscape design's.
TEST(LivePreview, PlacesEachTextWhereThePdfHasItWithinAPixel) {
    if (popplerMissing())
        GTEST_SKIP() << "poppler-utils are not installed: the PDF cannot be rendered";
    EditorFixture fx(0);
    // A white picture adds no dark pixel, so inkBox finds the text alone.
    fx.addTemplate(1, tinyWmf(Qt::white));
    fx.folder.write("Wzory/BDR_0002.pdf", designfiles::pdf({297, 210}));
    TForm1& e = fx.start();
    Tpodglad_f& window = openPreview(fx);

    struct Case {
        const char* block;
        QLineEdit* field;
    };
    // Edit4 feeds a line further down the body, so its place also depends on the line step and not
    // just on the body's margin.
    const Case cases[] = {{"header", e.naglowek}, {"recipient", e.dla}, {"body", e.Edit4}};
    // Portrait has to come first: the editor starts on template 1, and the one click on
    // SpeedButton2 below moves on to the landscape template 2 for the second round.
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        if (landscape)
            e.SpeedButton2->click();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.block);
            e.SpeedButton3->click();
            c.field->setText(QStringLiteral("Żółw Zenon"));
            fx.tick();
            // Waits until the whole diploma matches, not just the text, because measuring an
            // outdated page would prove nothing.
            ASSERT_TRUE(redrawn(window, [&](const Diploma& d) { return d == e.currentDiploma(); }));
            const QImage page = window.strona->page();
            EXPECT_EQ(page.width() > page.height(), landscape);
            const QString pdf = fx.folder.file(QStringLiteral("Dyplomy/%1-%2.pdf").arg(c.block).arg(landscape));
            fx.platform.saveNames.push_back(pdf);
            e.ZapiszjakoPDF1Click();
            // Where the printout puts the text on a page of the preview's size and
            // on the PDF's, in pixels of the preview.
            const QSize portrait = landscape ? page.size().transposed() : page.size();
            RecordingDevice onPreview(window.dpi(), window.dpi(), portrait.width(), portrait.height());
            RecordingDevice onPdf(600, 600, 4960, 7016);
            diplomaprint::print(onPreview, e.currentDiploma(), e.templatePicture());
            diplomaprint::print(onPdf, e.currentDiploma(), e.templatePicture());
            // Both lists are indexed with the same k below, so they must be of equal length.
            ASSERT_EQ(onPreview.texts().size(), onPdf.texts().size());
            for (std::size_t k = 0; k < onPdf.texts().size(); ++k) {
                // Brings a position at 600 dpi down to the preview's resolution; 2808 dots, for
                // instance, would be 468 pixels at 100 dpi.
                const QPointF pdfAt = QPointF(onPdf.texts()[k].at) * window.dpi() / 600.0;
                EXPECT_LE(std::abs(onPreview.texts()[k].at.x() - pdfAt.x()), 1.0) << k;
                EXPECT_LE(std::abs(onPreview.texts()[k].at.y() - pdfAt.y()), 1.0) << k;
            }
            // The ink as drawn and as poppler renders the PDF; glyphs hinted at a
            // screen's resolution may make a long line a pixel wider.
            const QRect preview = inkBox(page);
            // Rendered at the preview's own resolution, so the edges of both boxes can be compared
            // pixel by pixel with no scaling.
            const QRect printed = inkBox(pdfPageImage(pdf, 1, window.dpi()));
            // Two empty boxes would agree on every edge, so a page without text must fail here.
            ASSERT_FALSE(preview.isEmpty());
            EXPECT_LE(std::abs(preview.left() - printed.left()), 1) << window.dpi() << " dpi";
            EXPECT_LE(std::abs(preview.top() - printed.top()), 1);
            EXPECT_LE(std::abs(preview.right() - printed.right()), 2);
            EXPECT_LE(std::abs(preview.bottom() - printed.bottom()), 1);
        }
    }
    EXPECT_TRUE(fx.platform.errors().isEmpty()) << fx.platform.errors().join('\n').toStdString();
}
