#include "shared/ui/widgets/focusframestyle.h"
#include "shared/ui/widgets/formparts.h"

#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

double luminance(QRgb rgb) {
    const auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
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
        EXPECT_GE(contrast(framed.pixel(x, top), plain.pixel(x, top)), 3.0);
    }
}
