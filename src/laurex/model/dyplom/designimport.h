#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

class Picture;

// A school's own design (the first page of a PDF, an SVG, a PNG or a JPEG) taken
// into the template catalogue. The user's file is only read.
namespace designimport {

// Designs may differ this much from the proportions of A4 (scans are cut a little
// unevenly); more would show as distortion on the page.
constexpr double proportionTolerance = 0.03;

struct Design {
    QString kind;  // the catalogue's extension: "pdf", "svg", "png" or "jpg"
    QByteArray bytes;
    std::unique_ptr<Picture> picture;
    // Its size and orientation in words, for the look before it is added.
    QString description;
};

// The file read once and checked whole: its kind, the picture, A4 portrait
// proportions. Throws AppError with the reason in Polish.
Design read(const QString& path);

// Copies the design's bytes into Wzory as the next free number, never over any
// file, and returns that number. Throws AppError (IoError).
std::int32_t add(const QString& programFolder, const Design& design);

}  // namespace designimport
