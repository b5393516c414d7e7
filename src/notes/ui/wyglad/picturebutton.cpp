/*
 * A tool button that paints itself when the caption stands under the picture, and leaves the other
 * styles to Qt. The constructor picks the style from the caption, and a caller may change it
 * afterwards, as the help panel's close button does.
 */
#include "notes/ui/wyglad/picturebutton.h"

#include "shared/ui/widgets/formparts.h"
#include "shared/ui/widgets/keyboard.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

PictureButton::PictureButton(const QIcon& picture, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent) {
    setIcon(picture);
    setIconSize(QSize(20, 20));
    setText(caption);
    setToolTip(hint);
    // Without a caption the picture is centred alone, with no room kept for text.
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    keyboard::makeFocusable(*this);
    setFont(formparts::pixelFont(QStringLiteral("Arial"), 11));
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(colours);
}

void PictureButton::paintEvent(QPaintEvent* event) {
    if (toolButtonStyle() != Qt::ToolButtonTextUnderIcon) {
        QToolButton::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The button stays flat until the mouse is over it or it is pressed; a disabled one never gets
    // the panel.
    if (isEnabled() && (option.state & (QStyle::State_MouseOver | QStyle::State_Sunken)))
        painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);

    const QFontMetrics metrics(font());
    const QSize picture = iconSize();
    // Centres picture and caption as one group: a height of 37 with a 20 picture and 13 of text
    // leaves 2 above.
    const int top = (height() - picture.height() - metrics.height()) / 2;
    QRect pictureArea(QPoint((width() - picture.width()) / 2, top), picture);
    // Only the picture's rectangle moves here, but the caption is placed from it and so goes down
    // one pixel too.
    if (isDown())
        pictureArea.translate(1, 1);
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    icon().paint(&painter, pictureArea, Qt::AlignCenter, mode);

    const QRect captionArea(0, pictureArea.bottom() + 1, width(), metrics.height());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(captionArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, text());

    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect frame;
        // Takes over state and palette from the button's option; the rectangle is then set one
        // pixel inside the edge.
        frame.QStyleOption::operator=(option);
        frame.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
}
