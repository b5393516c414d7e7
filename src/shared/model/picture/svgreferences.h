#pragma once

#include <QByteArray>

// Whether an SVG draws from itself alone: a design must never make the program
// open another file or an address (images, style sheets, external entities), and
// its entities must not expand without end.
namespace svgreferences {

enum class Verdict { SelfContained, OutsideReference, Broken };

Verdict check(const QByteArray& svg);

}  // namespace svgreferences
