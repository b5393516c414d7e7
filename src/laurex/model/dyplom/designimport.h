#pragma once

#include <QByteArray>
#include <QPageLayout>
#include <QString>

#include <cstdint>
#include <memory>

class Picture;

// A school's own design (the first page of a PDF, an SVG, a PNG or a JPEG) taken
// into the template catalogue. The user's file is only read.
namespace designimport {

struct Design {
    QString kind;  // the catalogue's extension: "pdf", "svg", "png" or "jpg"
    QByteArray bytes;
    std::unique_ptr<Picture> picture;
    // Its size and orientation in words, for the look before it is added.
    QString description;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The file read once and checked whole: its kind, the picture, the proportions of
// A4 portrait or landscape. Throws AppError with the reason in Polish.
Design read(const QString& path);

// Copies the design's bytes into Wzory as the next free number, never over any
// file, and returns that number. Throws AppError (IoError).
std::int32_t add(const QString& programFolder, const Design& design);

}  // namespace designimport
