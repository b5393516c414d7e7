/*
 * Draws the focus mark in two ways. Controls that ask the style for a focus rectangle get it from
 * drawPrimitive; the others get a QFocusFrame laid over them, which drawControl paints and
 * styleHint masks, both with the same ring so that paint and mask agree. The ink comes from the
 * background found under the mark. followFocusWithFrame makes one such frame for a window and
 * moves it along with the application's focus.
 */
#include "shared/ui/widgets/focusframestyle.h"

#include "shared/ui/widgets/contrast.h"

#include <QApplication>
#include <QFocusFrame>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPainter>
#include <QStyleOption>

namespace {

// What a laid-over frame covers: the control's own background, or a page view's backdrop.
QColor backgroundOf(const QWidget& control) {
    // A scene without a backdrop brush falls through to the palette, like a plain control.
    if (const auto* view = qobject_cast<const QGraphicsView*>(&control);
        view && view->scene() && view->scene()->backgroundBrush().style() != Qt::NoBrush)
        return view->scene()->backgroundBrush().color();
    return control.palette().color(control.backgroundRole());
}

// A control's edge the laid-over frame covers: 2 px just inside its 1 px outline.
QRegion ringInside(const QRect& control) {
    // A control of 100 by 30 gives an outer rectangle of 98 by 28 and a hole of 94 by 24, which
    // leaves a ring 2 px wide.
    const QRect outer = control.adjusted(1, 1, -1, -1);
    return QRegion(outer) - QRegion(outer.adjusted(2, 2, -2, -2));
}

// Where the control sits inside its frame widget, which reaches out by the style's margins.
QRect controlInFrame(const QStyle& style, const QWidget& frame) {
    const int h = style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &frame);
    const int v = style.pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &frame);
    return frame.rect().adjusted(h, v, -h, -v);
}

}  // namespace

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (element != PE_FrameFocusRect) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    QColor around = option->palette.color(QPalette::Window);
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        focus && focus->backgroundColor.isValid())
        around = focus->backgroundColor;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(contrast::inkOn(around), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    // A 2 px pen reaches 1 px to either side of its path, so the path is moved in by 1 px to keep
    // the whole stroke inside the option's rectangle.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const {
    const auto* frame = qobject_cast<const QFocusFrame*>(widget);
    if (element != CE_FocusFrame || !frame || !frame->widget()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    painter->save();
    // The fill below covers the whole rectangle; this clip is what leaves only the ring.
    // Intersecting keeps a clip the painter already has.
    painter->setClipRegion(ringInside(controlInFrame(*proxy(), *frame)), Qt::IntersectClip);
    painter->fillRect(option->rect, contrast::inkOn(backgroundOf(*frame->widget())));
    painter->restore();
}

int FocusFrameStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == SH_FocusFrame_AboveWidget)
        return 1;
    if (hint == SH_FocusFrame_Mask && widget) {
        if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData))
            mask->region = ringInside(controlInFrame(*proxy(), *widget));
        return 1;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void followFocusWithFrame(QWidget* window) {
    auto* frame = new QFocusFrame(window);
    const auto follow = [window, frame](QWidget* focused) {
        frame->setWidget(focused && window->isAncestorOf(focused) ? focused : nullptr);
    };
    // The frame is the context object, and the window owns the frame, so the connection ends
    // before the captured pointers go stale.
    QObject::connect(qApp, &QApplication::focusChanged, frame, [follow](QWidget*, QWidget* now) { follow(now); });
    // Covers a focus set before this call, for which no signal will come.
    follow(window->focusWidget());
}
