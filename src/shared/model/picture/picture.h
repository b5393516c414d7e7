#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

// A template picture (Windows Metafile, JPEG, PNG, SVG or the first page of a PDF),
// drawn stretched into any box. The same object draws the small preview and the
// printed page.
class Picture {
public:
    // Templates are a few hundred kilobytes, a page scanned at 600 dpi some tens of
    // megabytes; a file over this is not a template.
    static constexpr qint64 largestFile = 64 * 1024 * 1024;

    // The picture's own size where its file gives one: millimetres for a PDF page,
    // pixels (SVG user units) otherwise; empty when unknown.
    struct NaturalSize {
        QSizeF size;
        bool millimetres = false;
    };

    virtual ~Picture() = default;

    // Loads by the extension (.wmf, .jpg/.jpeg, .png, .svg or .pdf, any case). A
    // missing, broken or hostile file throws AppError with a text for the error box.
    static std::unique_ptr<Picture> load(const QString& path);
    // The same for bytes already read; `name` gives the kind and the error's file name.
    // A PDF or SVG is drawn once in a child process first (drawbudget), so one
    // too costly to draw is refused before it is drawn here.
    static std::unique_ptr<Picture> read(const QString& name, const QByteArray& bytes);
    // Without that trial: for the child that runs it.
    static std::unique_ptr<Picture> readUnchecked(const QString& name, const QByteArray& bytes);

    // Stretches the picture to fill the target exactly, as vectors for a metafile,
    // an SVG or a PDF. Safe to call again, nested or from another thread; never
    // throws: what could fail was tried once at load time.
    virtual void draw(QPainter& painter, const QRectF& target) const = 0;

    virtual NaturalSize naturalSize() const { return {}; }
};
