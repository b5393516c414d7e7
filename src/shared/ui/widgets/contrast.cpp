/*
 * Measures how light a colour is and how strongly two colours stand apart, and uses that to pick a
 * readable ink and to adjust a palette's selection.
 */
#include "shared/ui/widgets/contrast.h"

#include <algorithm>
#include <cmath>

namespace contrast {

double luminance(const QColor& colour) {
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    // The added 0.05 keeps the divisor above zero for black: white on black gives 1.05 / 0.05 =
    // 21. The order of the arguments makes no difference.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Black reaches 4.5 : 1 on anything lighter than this, white on anything darker.
QColor inkOn(const QColor& background) { return luminance(background) > 0.18 ? Qt::black : Qt::white; }

QPalette withReadableSelection(QPalette palette) {
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        QColor selection = palette.color(group, QPalette::Highlight);
        const QColor text = palette.color(group, QPalette::HighlightedText);
        // Settled once, before the loop, so every step goes the same way. The step limit ends the
        // loop for a pair that does not get to 4.5.
        const bool darken = luminance(text) > luminance(selection);
        // Each step moves the selection 5 % of its lightness away from its text.
        for (int step = 0; step < 40 && ratio(selection, text) < 4.5; ++step)
            selection = darken ? selection.darker(105) : selection.lighter(105);
        palette.setColor(group, QPalette::Highlight, selection);
    }
    return palette;
}

}  // namespace contrast
