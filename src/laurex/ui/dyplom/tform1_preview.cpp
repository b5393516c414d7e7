// The preview: the 10 ms tick and the preview font rule.
#include "laurex/model/dyplom/previewlayout.h"
#include "laurex/ui/dyplom/marginspinedit.h"
#include "laurex/ui/dyplom/picturebox.h"
#include "laurex/ui/dyplom/podglad_f.h"
#include "laurex/ui/dyplom/tform1.h"
#include "shared/model/core/clockformat.h"
#include "shared/model/core/colorvalue.h"
#include "shared/model/core/fontstyle.h"
#include "shared/ui/platform/platform.h"

#include <QLabel>
#include <QLineEdit>

#include <QFrame>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The tick sets everything a hundred times a second; only real changes may cost.
bool setCaption(QLabel* label, const QString& text) {
    // The result tells the tick whether the preview's description has to be built again.
    if (label->text() == text)
        return false;
    label->setText(text);
    label->adjustSize();
    return true;
}

void setShown(QLabel* label, bool shown) {
    // Asks for visibility relative to the parent, because isVisible is false for every label while
    // the window itself is hidden, and the label would then be set again on each tick.
    if (label->isVisibleTo(label->parentWidget()) != shown)
        label->setVisible(shown);
}

int clampToInt(std::int64_t value) {
    // Half of the int range leaves room for Qt to add a label's width or height to its position
    // without overflow.
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min() / 2, std::numeric_limits<int>::max() / 2));
}

// A landscape box is shown shrunk; a portrait one at one pixel per unit.
std::int64_t pixels(std::int64_t units, double scale) {
    // A scale of exactly 1.0 returns the units without a trip through double. Otherwise halves
    // round away from zero: at 0.5, 101 units give 50.5 and so 51.
    return scale == 1.0 ? units : std::llround(static_cast<double>(units) * scale);
}

void place(QLabel* label, std::int64_t left, std::int64_t top, double scale) {
    const QPoint at(clampToInt(pixels(left, scale)), clampToInt(pixels(top, scale)));
    if (label->pos() != at)
        label->move(at);
}

void setPreviewSize(QFont& font, std::int32_t size, double scale) {
    // A positive size is in points, a negative one in pixels, and 0 leaves the font's size alone.
    // At a scale of 0.5, 18 gives 9 points and -16 gives 8 pixels. The size is widened before its
    // sign is turned, as the lowest 32-bit value has no positive partner, and at least 1 pixel is
    // kept because Qt refuses 0.
    constexpr int largest = 1000;  // far past the panel; keeps the font engine fast
    if (size > 0)
        font.setPointSizeF(std::min(size, largest) * scale);
    else if (size < 0)
        font.setPixelSize(
            std::max<int>(1, pixels(std::min<std::int64_t>(-static_cast<std::int64_t>(size), largest), scale)));
}

}  // namespace

void TForm1::applyPreviewFont(QLabel* label, const BlockStyle& block) {
    // Starts from the label's present font, so an empty name keeps the family it has.
    QFont font = label->font();
    if (!block.font.name.isEmpty())
        font.setFamily(block.font.name);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colorvalue::toColor(block.font.color));
    label->setPalette(palette);
    applyStyle(font, block.font.style);
    setPreviewSize(font, previewlayout::previewSize(block.font.size), previewScale());
    label->setFont(font);
    label->adjustSize();
}

// The fields are the source: each tick copies them to the labels and into diploma. The positions
// must be copied before placePreviewLabels, which reads diploma and not the fields.
void TForm1::Timer1Timer() {
    const QString time = clockformat::longTime(platform_.now().time());
    if (Panel9->text() != time)
        Panel9->setText(time);

    bool textsChanged = setCaption(Label18, dla->text().isEmpty() ? QStringLiteral("Dla") : dla->text());

    const auto labels = bodyLabels();
    const auto edits = bodyEdits();
    // Looks at the captions left by the previous tick, since the new ones are set further down; a
    // line therefore appears or goes one tick after its text changes.
    for (int k = 1; k < 6; ++k)
        setShown(labels[k], !labels[k]->text().isEmpty());

    if (naglowek->text().isEmpty())
        textsChanged |= setCaption(Label4, QStringLiteral("nagłówek"));
    // With |= setCaption runs for every label; a short-circuiting || would skip the remaining
    // labels after the first change.
    textsChanged |= setCaption(Label8, Edit1->text().isEmpty() ? QStringLiteral("treść") : Edit1->text());
    for (int k = 1; k < 6; ++k)
        textsChanged |= setCaption(labels[k], edits[k]->text());
    if (!naglowek->text().isEmpty())
        textsChanged |= setCaption(Label4, naglowek->text());
    if (textsChanged)
        describePreview();

    diploma.header.left = marginesl->value();
    diploma.header.top = marginesg->value();
    diploma.body.left = ml->value();
    diploma.body.top = mg->value();
    diploma.recipient.left = mal->value();
    diploma.recipient.top = mag->value();
    placePreviewLabels();
    noticeChange();
    if (podglad_f)
        podglad_f->follow();
}

void TForm1::placePreviewLabels() {
    const double scale = previewScale();
    place(Label4, diploma.header.left, diploma.header.top, scale);
    // The step stays in unscaled units and place scales each finished top, so rounding does not
    // add up from line to line.
    const std::int32_t step = previewlayout::lineStep(diploma.body.font.size);
    const auto labels = bodyLabels();
    for (int k = 0; k < 6; ++k)
        place(labels[k], diploma.body.left, previewlayout::bodyLineTop(diploma.body.top, k, step), scale);
    place(Label18, diploma.recipient.left, diploma.recipient.top, scale);
}

double TForm1::previewScale() const { return previewlayout::previewScale(pageOrientation_); }

void TForm1::layoutPreviewBox() {
    const previewlayout::PreviewBox box = previewlayout::previewBox(pageOrientation_);
    const double scale = previewScale();
    Panel1->resize(previewlayout::shown(QRect(QPoint(), box.panel), scale).size());
    ramka->setGeometry(previewlayout::shown(box.frame, scale));
    Image1->setGeometry(previewlayout::shown(box.picture, scale));
}

void TForm1::showTemplate(std::unique_ptr<Picture> picture, QPageLayout::Orientation orientation) {
    Image1->setPicture(std::move(picture));
    if (orientation == pageOrientation_)
        return;
    // The old orientation is kept for the turn below. The new one must be stored before
    // layoutPreviewBox and showFonts, as both take their scale from pageOrientation_.
    const QPageLayout::Orientation before = pageOrientation_;
    pageOrientation_ = orientation;
    layoutPreviewBox();
    // showPositions writes the spin fields as well as diploma; with diploma alone changed, the
    // next tick would copy the old field values back.
    showPositions(positionTurns_.turn(diploma, before, orientation));
    // The fonts stay the same, but applying them again sizes the labels for the new scale.
    showFonts(diploma);
    placePreviewLabels();
    describePreview();
}
