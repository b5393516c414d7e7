#pragma once

#include <QColor>
#include <QPalette>

// Contrast as the accessibility guidelines measure it, from 1 : 1 to 21 : 1.
namespace contrast {

double luminance(const QColor& colour);
double ratio(const QColor& a, const QColor& b);
// Black or white, whichever stands out more on `background`.
QColor inkOn(const QColor& background);

// The desktop's palette with selected text that reads at 4.5 : 1 at least: the
// selection's colour darkened, or lightened, just as far as its text needs.
QPalette withReadableSelection(QPalette palette);

}  // namespace contrast
