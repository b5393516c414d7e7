/*
 * Turns canvas state into metafile records, writing one only when the state differs from what was
 * last written. Pen, brush and font each keep a slot number beside the value it was made from; a
 * change creates the new object and swapIn() retires the old one. Shapes go straight to the
 * writer, which collects them until finish().
 */
#include "wmfcanvas.h"

#include "shared/model/text/cp1250.h"

namespace {

// 2100 units at this density make 8.27 inches, the 210 mm width of the page.
constexpr int kUnitsPerInch = 254;

}  // namespace

WmfCanvas::WmfCanvas() : writer_(Box{0, 0, Width, Height}, kUnitsPerInch) {
    writer_.setWindowOrg(QPoint(0, 0));
    writer_.setWindowExt(QSize(Width, Height));
    writer_.setMapMode(WmfWriter::MM_ANISOTROPIC);
    // Keeps lettering from painting a background box over the ornaments beneath it.
    writer_.setBkMode(WmfWriter::TRANSPARENT);
}

void WmfCanvas::swapIn(std::optional<int>& slot, int created) {
    // The new object is selected first because GDI objects must not be deleted while selected. Old
    // and new thus overlap briefly, so pen, brush and font together need at most four slots.
    writer_.selectObject(created);
    if (slot)
        writer_.deleteObject(*slot);
    slot = created;
}

void WmfCanvas::selectPen(const Ink& ink) {
    // Testing the slot as well matters on the first call: setNoPen() passes a default Ink, equal
    // to the initial penInk_, and the null pen would otherwise never be created.
    if (pen_ && penInk_ == ink)
        return;
    penInk_ = ink;
    swapIn(pen_, writer_.createPenIndirect(ink.visible ? WmfWriter::PS_SOLID : WmfWriter::PS_NULL, ink.width,
                                           QColor::fromRgb(ink.color)));
}

void WmfCanvas::selectBrush(const Ink& ink) {
    if (brush_ && brushInk_ == ink)
        return;
    brushInk_ = ink;
    swapIn(brush_, writer_.createBrushIndirect(ink.visible ? WmfWriter::BS_SOLID : WmfWriter::BS_NULL,
                                               QColor::fromRgb(ink.color)));
}

void WmfCanvas::setFont(const TextFont& font) {
    if (font_ && fontState_ == font)
        return;
    fontState_ = font;
    LogFont logFont;
    // A negative height asks GDI for character height; a positive one would mean the cell, leading
    // included.
    logFont.height = -font.height;
    logFont.weight = font.bold ? 700 : 400;
    logFont.italic = font.italic;
    logFont.face = cp1250::encode(font.face);
    swapIn(font_, writer_.createFontIndirect(logFont));
}

void WmfCanvas::setTextColor(const QColor& color) {
    // The empty optional never equals a colour, so the first one is written even if it is black.
    if (textColor_ == color.rgb())
        return;
    textColor_ = color.rgb();
    writer_.setTextColor(color);
}

void WmfCanvas::text(QPoint point, const QString& text, TextAnchor anchor) {
    if (anchor_ != anchor) {
        anchor_ = anchor;
        const std::uint16_t horizontal = anchor == TextAnchor::Left    ? WmfWriter::TA_LEFT
                                         : anchor == TextAnchor::Right ? WmfWriter::TA_RIGHT
                                                                       : WmfWriter::TA_CENTER;
        // SetTextAlign replaces all the flags at once, so the baseline flag has to go along with
        // each change.
        writer_.setTextAlign(horizontal | WmfWriter::TA_BASELINE);
    }
    writer_.textOut(point, cp1250::encode(text));
}
