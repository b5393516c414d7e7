/*
 * Builds Arial sized in pixels, so screen resolution does not change it.
 */
#include "wyglad/look.h"

#include <QWidget>

QFont arialFont(int pixels) {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    return font;
}
