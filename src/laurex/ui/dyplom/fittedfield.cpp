#include "laurex/ui/dyplom/fittedfield.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

#include <algorithm>
#include <map>
#include <utility>

namespace {

// Texts with the highest accents, the deepest tails and both: a field centres the
// ink of what it shows, so each reaches its own way out of the line.
const QString samples[] = {
    QStringLiteral("ŚŻĆŃÓŁŹ"),
    QStringLiteral("gjpyąę"),
    QStringLiteral("{ŚŻgjąę}|[]"),
};

// Whether every sample's ink stays a pixel inside a field whose text area is `inside`
// pixels high, placed as a line edit places it: the taller of the ink and the line
// centred, the baseline one ascent below the top of that.
bool fitsWhole(const QFont& font, int inside) {
    const QFontMetrics metrics(font);
    for (const QString& sample : samples) {
        const QRect ink = metrics.boundingRect(sample);
        const int top = (inside - std::max(ink.height(), metrics.height()) + 1) / 2;
        const int baseline = top + metrics.ascent();
        if (baseline + ink.top() < 1 || baseline + ink.bottom() > inside - 2)
            return false;
    }
    return true;
}

// The pixel size that fits; the fields share a few heights and one desktop font, so
// each pair is measured once.
int fittedPixels(const QFont& desktop, int inside) {
    static std::map<std::pair<QString, int>, int> known;
    const auto [at, added] = known.try_emplace({desktop.key(), inside}, 0);
    if (added) {
        QFont font = desktop;
        int pixels = QFontInfo(font).pixelSize();
        while (pixels > 8 && !fitsWhole(font, inside))
            font.setPixelSize(--pixels);
        at->second = pixels;
    }
    return at->second;
}

void fit(QLineEdit& field) {
    const int inside = field.height() - 2 * field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &field);
    QFont font = QApplication::font(&field);
    const int pixels = fittedPixels(font, inside);
    if (pixels != QFontInfo(font).pixelSize())
        font.setPixelSize(pixels);
    field.setFont(font);
}

}  // namespace

void keepTextWhole(QLineEdit& field) {
    fit(field);
    QObject::connect(qApp, &QGuiApplication::fontChanged, &field, [&field] { fit(field); });
}
