#include "shared/model/drukarka/pagedevice.h"
#include "shared/ui/platform/qtplatform.h"
#include "shared/ui/widgets/contrast.h"
#include "shared/ui/widgets/focusframestyle.h"
#include "shared/ui/widgets/formparts.h"
#include "tests/support/accessiblecontrols.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QScopeGuard>
#include <QStyleFactory>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <optional>

namespace {

double pixelContrast(QRgb a, QRgb b) { return contrast::ratio(QColor(a), QColor(b)); }

// Down the middle column of `control`, over its upper half: the most rows in a row
// that change by at least 3 : 1 between `framed` and `plain`, the frame's top edge.
int strongFrameRows(const QImage& framed, const QImage& plain, const QRect& control) {
    const int x = control.center().x();
    int longest = 0, run = 0;
    for (int y = control.top(); y < control.center().y(); ++y) {
        run = pixelContrast(framed.pixel(x, y), plain.pixel(x, y)) >= 3.0 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

void drawOnePage(PageDevice& device) {
    device.beginDocument();
    device.textOut(100, 100, QStringLiteral("Dyplom"));
    device.endDocument();
}

}  // namespace

// Focus given by a click or by the window opening, not by a key: the frame is there
// at once, 2 px thick, at least 3 : 1 against the button's background.
TEST(FocusFrame, AFlatButtonShowsItsFrameFromTheFirstMomentOnLightAndDarkPanels) {
    for (const QColor& background : {QColor(255, 250, 244), QColor(255, 255, 255), QColor(45, 45, 48)}) {
        SCOPED_TRACE(background.name().toStdString());
        const std::unique_ptr<QStyle> style = std::make_unique<FocusFrameStyle>(QStyleFactory::create("Fusion"));
        QWidget window;  // after the style: it goes first
        formparts::fillBackground(window, background);
        window.resize(200, 90);
        QToolButton* koniec = formparts::speedButton(&window, QStringLiteral("Koniec"), QRect(10, 10, 129, 22));
        QToolButton* other = formparts::speedButton(&window, QStringLiteral("Pomoc"), QRect(10, 50, 129, 22));
        koniec->setStyle(style.get());
        other->setStyle(style.get());
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

        other->setFocus(Qt::ActiveWindowFocusReason);
        const QImage plain = koniec->grab().toImage();
        koniec->setFocus(Qt::ActiveWindowFocusReason);
        ASSERT_TRUE(koniec->hasFocus());
        const QImage framed = koniec->grab().toImage();

        // Down the middle column: the first rows that differ are the frame's top edge.
        const int x = framed.width() / 2;
        int top = 0;
        while (top < framed.height() / 2 && framed.pixel(x, top) == plain.pixel(x, top))
            ++top;
        ASSERT_LT(top, framed.height() / 2) << "no focus frame drawn";
        int thickness = 0;
        while (framed.pixel(x, top + thickness) != plain.pixel(x, top + thickness))
            ++thickness;
        EXPECT_GE(thickness, 2);
        EXPECT_GE(pixelContrast(framed.pixel(x, top), plain.pixel(x, top)), 3.0);
    }
}

// The print preview's page view, zoom box and page number: the window opens with the
// focus on one of them, framed before any key, and each one shows a frame of 2 px
// that changes by at least 3 : 1 from how it looks without the focus, under a light
// and a dark palette.
TEST(FocusFrame, EveryControlOfThePrintPreviewShowsItsFocusFromTheFirstMoment) {
    QApplication::setStyle(new FocusFrameStyle(QStyleFactory::create("Fusion")));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        std::optional<accessiblecontrols::DarkPalette> palette;
        if (dark)
            palette.emplace();
        QTimer::singleShot(0, [] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            const auto close = qScopeGuard([dialog] { dialog->close(); });
            ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
            QTest::qWait(50);

            const QList<QWidget*> controls = accessiblecontrols::tabChain(*dialog);
            ASSERT_GE(controls.size(), 3) << "the page view, the zoom box and the page number";
            QWidget* first = QApplication::focusWidget();
            ASSERT_TRUE(controls.contains(first)) << "the window opens with the focus on no control";
            const auto commands = dialog->findChildren<QToolButton*>();
            EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](QToolButton* command) {
                return command->defaultAction() && (command->focusPolicy() & Qt::TabFocus) &&
                       command->defaultAction()->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print");
            })) << "the print command is out of the Tab chain";

            QMap<QWidget*, QImage> shots{{first, dialog->grab().toImage()}};
            for (QWidget* control : controls)
                if (control != first) {
                    control->setFocus(Qt::TabFocusReason);
                    QTest::qWait(20);
                    shots[control] = dialog->grab().toImage();
                }
            for (QWidget* control : controls) {
                SCOPED_TRACE(control->metaObject()->className());
                QWidget* other = controls.at((controls.indexOf(control) + 1) % controls.size());
                const QRect place(control->mapTo(dialog, QPoint(0, 0)), control->size());
                EXPECT_GE(strongFrameRows(shots[control], shots[other], place), 2);
            }
        });
        QtPlatform(QStringLiteral("Laurex")).showPrintPreview(nullptr, drawOnePage);
    }
}
