#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// What drawing one design may take. Nothing short of drawing tells what a PDF or
// an SVG costs (forms drawing forms, pictures inflating from a few bytes, shapes
// by the million), so a design is first drawn in a child process held to these
// limits, and only a design that passed is drawn in the program.
namespace drawbudget {

constexpr int cpuSeconds = 8;
constexpr int wallSeconds = 20;
constexpr std::int64_t memoryMegabytes = 768;

// How the child ends, besides on a signal.
enum Exit : int {
    Drawn = 0,
    Refused = 1,  // the picture's own checks refused it: loading says why
    OutOfMemory = 3,
    Failed = 4,
};

// Draws the design (kind "pdf" or "svg") in the child once per content; throws
// AppError "Wzór jest zbyt złożony, by go narysować (name: reason)." when it goes
// over a limit. A design the picture's own checks refuse passes here.
void check(const QString& name, const QString& kind, const QByteArray& bytes);

}  // namespace drawbudget
