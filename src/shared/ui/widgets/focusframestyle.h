#pragma once

#include <QProxyStyle>

// Fusion with a focus frame a keyboard user finds at once: drawn from the moment a
// control has the focus (not only after the first key), 2 px wide, black or white,
// whichever stands out more from what it is drawn on (at least 4.5 : 1).
class FocusFrameStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
