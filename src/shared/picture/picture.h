#pragma once

#include <QRectF>
#include <QString>

#include <memory>

class QPainter;

// A template picture (Windows Metafile or JPEG), drawn stretched into any box.
// The same object draws the small preview and the printed page.
class Picture {
public:
    // Templates are a few hundred kilobytes; a file over this is not one.
    static constexpr qint64 largestFile = 32 * 1024 * 1024;

    virtual ~Picture() = default;

    // Loads by the extension (.wmf or .jpg/.jpeg, any case). A missing, broken or
    // hostile file throws AppError with a text for the error box.
    static std::unique_ptr<Picture> load(const QString& path);

    // Stretches the picture to fill the target exactly, as vectors for a metafile.
    // Safe to call again, nested or from another thread; never throws: what could
    // fail was tried once at load time.
    virtual void draw(QPainter& painter, const QRectF& target) const = 0;
};
