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
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

// For windows whose controls draw no focus of their own (line edits, combo boxes,
// page views): the same frame, laid over whichever control inside `window` has
// the focus, inside its edge so that nothing around it can cover it.
void followFocusWithFrame(QWidget* window);
