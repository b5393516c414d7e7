/*
 * Sets up the whole look of a flat tool button in its constructor, leaving clicks to QToolButton.
 */
#include "wyglad/picturebutton.h"

PictureButton::PictureButton(const QIcon& picture, const QString& caption, const QString& hint, QWidget* parent)
    : QToolButton(parent) {
    setIcon(picture);
    setIconSize(QSize(20, 20));
    setText(caption);
    setToolTip(hint);
    // An empty caption leaves the picture alone, with no blank text row below.
    setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    // Clicking must not take the keyboard focus from the list or editor.
    setFocusPolicy(Qt::NoFocus);
    QFont captionFont(QStringLiteral("Arial"));
    captionFont.setPixelSize(11);
    setFont(captionFont);
    QPalette colours = palette();
    colours.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    setPalette(colours);
}
