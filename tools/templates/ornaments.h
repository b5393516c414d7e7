#pragma once

#include "templatecanvas.h"

#include <QColor>
#include <QPointF>
#include <QString>

// The pieces the templates are made of: frames, laurels, rosettes, ribbons,
// seals, stars and lettering, each drawn in page units.
namespace ornaments {

// The page in logical units.
inline constexpr int W = TemplateCanvas::Width;
inline constexpr int H = TemplateCanvas::Height;

namespace colour {
inline const QColor navy{31, 47, 92};
inline const QColor paleBlue{214, 225, 240};
inline const QColor burgundy{122, 30, 44};
inline const QColor darkBurgundy{88, 18, 30};
inline const QColor gold{201, 162, 39};
inline const QColor darkGold{150, 116, 22};
inline const QColor paleGold{241, 226, 170};
inline const QColor cream{252, 247, 232};
inline const QColor green{46, 107, 58};
inline const QColor darkGreen{28, 72, 38};
inline const QColor leafGreen{112, 160, 88};
}  // namespace colour

// A title line centred on the page's middle.
void title(TemplateCanvas& canvas, int baseline, const QString& text, const TextFont& font, const QColor& colour);

// A rectangle outline inset from the page edge.
void frameLine(TemplateCanvas& canvas, int inset, int width, const QColor& colour);

// A filled band between two insets, edged on both sides.
void frameBand(TemplateCanvas& canvas, int outerInset, int innerInset, const QColor& fill, const QColor& edge,
               int edgeWidth);

// The box of a frame inset from the page edge.
Box insetBox(int inset);

void starAt(TemplateCanvas& canvas, QPointF centre, double radius, const QColor& fill, const QColor& edge);

// Leaves along a circular stem from one angle to the other, smaller towards the
// tip, with berries on the inner side.
struct Branch {
    QPointF centre;
    double radius = 0;
    double fromDegrees = 0;
    double toDegrees = 0;
    int pairs = 8;
    double leafLength = 100;
};
void laurelBranch(TemplateCanvas& canvas, const Branch& branch, const QColor& leafFill, const QColor& leafEdge);

// Two branches rising from a bow at the bottom, open at the top.
void laurelWreath(TemplateCanvas& canvas, QPointF centre, double radius, double leafLength, const QColor& leafFill,
                  const QColor& leafEdge, const QColor& bow);

// A pleated medallion with a star, two ribbon tails hanging below.
void rosette(TemplateCanvas& canvas, QPointF centre, double radius, const QColor& ribbon, const QColor& rim,
             const QColor& star);

// A wax-like seal: wavy rim, two rings and a star.
void seal(TemplateCanvas& canvas, QPointF centre, double radius, const QColor& ink, const QColor& fill);

// A banner across the page with swallow-tailed ends folded behind it.
void ribbonBanner(TemplateCanvas& canvas, const Box& band, const QColor& face, const QColor& fold);

// A dotted line to sign on, its caption beneath.
void signatureLine(TemplateCanvas& canvas, QPoint centre, int halfWidth, const QString& caption, const QColor& colour);

// Short rule with a diamond in the middle, under a title.
void dividerRule(TemplateCanvas& canvas, int y, int halfWidth, const QColor& line, const QColor& diamond);

}  // namespace ornaments
