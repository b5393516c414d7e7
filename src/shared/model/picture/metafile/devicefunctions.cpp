/*
 * Connects libwmf's table of C callbacks to the methods of DeviceLayer. installDeviceFunctions
 * fills the table; when libwmf calls an entry, the small function behind it finds the layer
 * through device_data and passes the argument on by reference. Until a layer is put into
 * device_data, after the install, these callbacks do nothing.
 */
#include "shared/model/picture/metafile/devicefunctions.h"

#include "shared/model/picture/metafile/devicelayer.h"

#include "shared/model/picture/metafile/wmfapi.h"

namespace metafile {
namespace {

DeviceLayer* layerOf(wmfAPI* api) { return static_cast<DeviceLayer*>(api->device_data); }

void mapFont(wmfAPI* api, wmfFont* font) {
    if (DeviceLayer* layer = layerOf(api))
        layer->mapFont(*font);
}

// Without a layer or a text the width is zero, so the caller still gets a number to work with.
float stringWidth(wmfAPI* api, wmfFont* font, char* text) {
    DeviceLayer* layer = layerOf(api);
    return layer && text ? layer->stringWidth(*font, text) : 0.0f;
}

// The fonts are Qt's: libwmf only needs these two answers from the font layer.
wmfFontData fontData{mapFont, stringWidth, nullptr};

// Each method named as a template argument yields a plain function, which a C table can hold and a
// member function pointer could not be.
template <auto Method, typename Arg>
void forward(wmfAPI* api, Arg* arg) {
    if (DeviceLayer* layer = layerOf(api); layer && arg)
        (layer->*Method)(*arg);
}

// Pie, chord and arc arrive in the same struct, which does not say which is meant here, so the
// kind is fixed at compile time.
template <ArcKind Kind>
void drawArc(wmfAPI* api, wmfDrawArc_t* arc) {
    if (DeviceLayer* layer = layerOf(api); layer && arc)
        layer->drawArc(Kind, *arc);
}

}  // namespace

void installDeviceFunctions(wmfAPI* api) {
    // Clears any earlier layer, so the layer has to be set after this call.
    api->device_data = nullptr;
    api->font_data = &fontData;
    // The table must already be allocated: it is written to without a check, and entries not named
    // below keep their values.
    auto* table = static_cast<wmfFunctionReference*>(api->function_reference);
    table->draw_pie = drawArc<ArcKind::Pie>;
    table->draw_chord = drawArc<ArcKind::Chord>;
    table->draw_arc = drawArc<ArcKind::Arc>;
    table->draw_ellipse = forward<&DeviceLayer::drawEllipse, wmfDrawArc_t>;
    table->draw_line = forward<&DeviceLayer::drawLine, wmfDrawLine_t>;
    table->poly_line = forward<&DeviceLayer::drawPolyline, wmfPolyLine_t>;
    table->draw_polygon = forward<&DeviceLayer::drawPolygon, wmfPolyLine_t>;
    table->draw_polypolygon = forward<&DeviceLayer::drawPolyPolygon, wmfPolyPoly_t>;
    table->draw_rectangle = forward<&DeviceLayer::drawRectangle, wmfDrawRectangle_t>;
    table->draw_pixel = forward<&DeviceLayer::drawPixel, wmfDrawPixel_t>;
    table->rop_draw = forward<&DeviceLayer::drawRop, wmfROP_Draw_t>;
    table->bmp_read = forward<&DeviceLayer::readBitmap, wmfBMP_Read_t>;
    table->bmp_draw = forward<&DeviceLayer::drawBitmap, wmfBMP_Draw_t>;
    table->bmp_free = forward<&DeviceLayer::freeBitmap, wmfBMP>;
    table->draw_text = forward<&DeviceLayer::drawText, wmfDrawText_t>;
    table->region_paint = forward<&DeviceLayer::paintRegion, wmfPolyRectangle_t>;
    table->region_frame = forward<&DeviceLayer::frameRegion, wmfPolyRectangle_t>;
    table->region_clip = forward<&DeviceLayer::clipRegion, wmfPolyRectangle_t>;
    table->udata_init = forward<&DeviceLayer::noteDefaults, wmfUserData_t>;
}

}  // namespace metafile
