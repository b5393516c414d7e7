#include "shared/model/picture/metafile/devicelayer.h"

#include "shared/model/picture/metafile/mapping.h"
#include "shared/model/picture/metafile/strokes.h"
#include "shared/model/picture/metafile/textcodec.h"
#include "shared/model/picture/metafile/textfont.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace metafile {
namespace {

constexpr int defaultHeight = 12;
constexpr int etoOpaque = 0x0002, etoClipped = 0x0004;

// libwmf hands strings as C strings: they end at the first zero byte.
QByteArray upToZero(const QByteArray& bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    return zero < 0 ? bytes : bytes.first(zero);
}

bool matchesCall(const TextRecord& record, const wmfDrawText_t& call) {
    const QByteArray given(call.str);
    if (!record.dx.empty())
        return given.size() <= 1 && record.bytes.startsWith(given);
    return given == upToZero(record.bytes);
}

// Qt's glyph cache fails (and may crash) on glyphs scaled far from their shape
// or size; outlines draw the same at any transform.
bool glyphsFit(const QTransform& toDevice) {
    const double sx = std::hypot(toDevice.m11(), toDevice.m12()) * referencePixels;
    const double sy = std::hypot(toDevice.m21(), toDevice.m22()) * referencePixels;
    return sx >= 4 && sy >= 4 && sx <= 1024 && sy <= 1024 && sx <= 8 * sy && sy <= 8 * sx;
}

double horizontalOffset(int align, double advance) {
    switch (align & TA_CENTER) {
    case TA_CENTER: return -advance / 2;
    case TA_RIGHT: return -advance;
    default: return 0;
    }
}

double verticalOffset(int align, const QFontMetricsF& metrics) {
    switch (align & TA_BASELINE) {
    case TA_TOP: return metrics.ascent();
    case TA_BOTTOM: return -metrics.descent();
    default: return 0;
    }
}

}  // namespace

// What a text call needs, in libwmf's device space, before alignment.
struct DeviceLayer::TextRun {
    QPointF anchor;
    QByteArray bytes;
    std::vector<int> dx;
    int align = TA_BASELINE;
    int options = 0;
    std::optional<QRect> rect;
};

void DeviceLayer::mapFont(const wmfFont& font) { fonts_.map(font); }

float DeviceLayer::stringWidth(const wmfFont& font, const char* text) const {
    const MappedFont* mapped = fonts_.find(&font);
    if (!mapped)
        return 0;
    const QString decoded = decodeText(QByteArray(text), font.lfCharSet, mapped->face);
    return float(QFontMetricsF(qtFontOf(*mapped)).horizontalAdvance(decoded) / referencePixels);
}

void DeviceLayer::drawText(const wmfDrawText_t& call) {
    // With per-character advances libwmf calls once per character; the first call draws the string.
    if (characterCallsLeft_ > 0) {
        --characterCallsLeft_;
        return;
    }
    if (textInStep_ && nextText_ < layout_.texts.size() && matchesCall(layout_.texts[nextText_], call)) {
        const TextRecord& record = layout_.texts[nextText_++];
        if (!record.dx.empty())
            characterCallsLeft_ = int(record.bytes.size()) - 1;
        const wmfDC& dc = *call.dc;
        TextRun run{QPointF(call.pt.x, call.pt.y), record.bytes, record.dx, TA_BASELINE, record.options, record.rect};
        // libwmf's point is shifted by its own guess of the text size; start from the stored one.
        if (!(dc.textalign & TA_UPDATECP) && !layout_.movesViewport) {
            run.anchor = deviceFromLogical(dc, record.x, record.y);
            run.align = dc.textalign;
        }
        drawRun(dc, run);
        return;
    }
    // Out of step with the records: draw what libwmf gives, where it puts it.
    textInStep_ = false;
    drawRun(*call.dc, TextRun{QPointF(call.pt.x, call.pt.y), QByteArray(call.str), {}, TA_BASELINE, 0, {}});
}

void DeviceLayer::drawRun(const wmfDC& dc, const TextRun& run) {
    const std::optional<QTransform> map = toTarget(dc);
    const MappedFont* mapped = fonts_.find(dc.font);
    if (!painter_ || !map || !mapped)
        return;
    const wmfFont& font = mapped->fields;
    const FontRecord* record = mapped->record;
    const QFont qfont = qtFontOf(*mapped);
    const QFontMetricsF metrics(qfont);

    // In logical units: a negative height is the character height (the em), a positive one the whole cell.
    const int storedHeight = record ? record->height : int(font.lfHeight);
    const double height = storedHeight == 0 ? defaultHeight : std::abs(storedHeight);
    const double em = storedHeight < 0 ? height : height * referencePixels / (metrics.ascent() + metrics.descent());
    double widthFactor = 1;
    if (record && record->width != 0 && metrics.averageCharWidth() > 0)
        widthFactor =
            std::clamp(std::abs(record->width) / (metrics.averageCharWidth() * em / referencePixels), 0.05, 20.0);
    // Target units per logical unit along each axis: stretching the picture stretches its text too.
    const double perLogicalX = std::abs(dc.pixel_width * map->m11());
    const double perLogicalY = std::abs(dc.pixel_height * map->m22());
    const double scaleX = perLogicalX * em / referencePixels * widthFactor;
    const double scaleY = perLogicalY * em / referencePixels;
    if (!(scaleX > 0) || !(scaleY > 0))
        return;

    const QString text = decodeText(run.bytes, font.lfCharSet, mapped->face);
    std::vector<double> starts;
    double advance = 0;
    if (!run.dx.empty()) {
        const double perLogical = perLogicalX / scaleX;
        for (qsizetype i = 0; i < text.size(); ++i) {
            starts.push_back(advance);
            if (i < qsizetype(run.dx.size()))
                advance += run.dx[i] * perLogical;
        }
    } else {
        advance = metrics.horizontalAdvance(text);
    }
    const double x0 = horizontalOffset(run.align, advance);
    const double y0 = verticalOffset(run.align, metrics);

    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    if (run.rect && (run.options & (etoOpaque | etoClipped))) {
        const QRectF box = map->mapRect(QRectF(deviceFromLogical(dc, run.rect->left(), run.rect->top()),
                                               deviceFromLogical(dc, run.rect->right(), run.rect->bottom()))
                                            .normalized());
        if (run.options & etoOpaque)
            painter_->fillRect(box, toColor(dc.bgcolor));
        if (run.options & etoClipped)
            painter_->setClipRect(box, Qt::IntersectClip);
    }
    painter_->translate(map->map(run.anchor));
    // Escapement turns the baseline counter-clockwise as seen on the page, whatever the mapping.
    painter_->rotate(-font.lfEscapement / 10.0);
    painter_->scale(scaleX, scaleY);
    if (dc.bgmode == OPAQUE)
        painter_->fillRect(QRectF(x0, y0 - metrics.ascent(), advance, metrics.ascent() + metrics.descent()),
                           toColor(dc.bgcolor));
    painter_->setFont(qfont);
    painter_->setPen(toColor(dc.textcolor));
    const bool asGlyphs = glyphsFit(painter_->combinedTransform());
    QPainterPath outlines;
    const auto drawString = [&](QPointF at, const QString& string) {
        if (asGlyphs)
            painter_->drawText(at, string);
        else
            outlines.addText(at, qfont, string);
    };
    if (starts.empty()) {
        drawString(QPointF(x0, y0), text);
    } else {
        for (qsizetype i = 0; i < text.size(); ++i)
            drawString(QPointF(x0 + starts[i], y0), text.mid(i, 1));
    }
    painter_->fillPath(outlines, toColor(dc.textcolor));
    painter_->restore();
}

}  // namespace metafile
