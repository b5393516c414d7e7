#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// The administrator window's own pictures, drawn rather than loaded.
namespace adminpictures {

// A gear behind a shield: maintenance under protection.
QPixmap gearAndShield(QSize size);

enum class Glyph { Update, Run, Back };
// A 16 x 16 picture for a button.
QIcon buttonGlyph(Glyph glyph);

}  // namespace adminpictures
