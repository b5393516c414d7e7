#pragma once

#include <QByteArray>
#include <QColor>

// A minimal placeable metafile of 210 x 297 units: one filled rectangle in the
// given colour, from (left, top) to (right, bottom).
QByteArray tinyWmf(const QColor& fill = Qt::red, int left = 0, int top = 0, int right = 105, int bottom = 148);
