#include "shared/model/drukarka/canvasfont.h"

#include "shared/model/core/fontstyle.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

constexpr int maxPixelSize = 8000;  // larger than any page; beyond this the engine stalls
constexpr int defaultPoints = 8;

}  // namespace

int characterHeightForPoints(int points, int dpiY) {
    return -static_cast<int>(std::floor(static_cast<double>(points) * dpiY / 72.0 + 0.5));
}

QFont toQFont(const CanvasFont& font, const QPaintDevice& device) {
    QFont qfont(font.name);
    applyStyle(qfont, font.style);
    int pixels = 0;
    if (font.height < 0) {
        pixels = -static_cast<long long>(font.height) > maxPixelSize ? maxPixelSize : -font.height;
    } else if (font.height > 0) {
        // A cell height: scale the em so that ascent plus descent come to it.
        QFont probe = qfont;
        probe.setPixelSize(100);
        const QFontMetricsF metrics(probe, &device);
        const double cell = metrics.ascent() + metrics.descent();
        pixels = static_cast<int>(std::lround(std::min<double>(font.height, maxPixelSize) * 100.0 / cell));
    } else {
        pixels = static_cast<int>(std::lround(defaultPoints * device.logicalDpiY() / 72.0));
    }
    qfont.setPixelSize(std::clamp(pixels, 1, maxPixelSize));
    return qfont;
}
