#include "shared/ui/widgets/focusframestyle.h"

#include <QPainter>
#include <QStyleOption>

#include <cmath>

namespace {

double luminance(const QColor& colour) {
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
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
    // Black reaches 4.5 : 1 on anything lighter than this, white on anything darker.
    const QColor frame = luminance(around) > 0.18 ? Qt::black : Qt::white;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(QPen(frame, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}
