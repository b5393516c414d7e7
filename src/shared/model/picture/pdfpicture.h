#pragma once

#include "shared/model/pdfmodule/pdfmodule.h"
#include "shared/model/picture/picture.h"

#include <QByteArray>
#include <QSizeF>

#include <memory>
#include <mutex>

// The first page of a PDF, drawn by poppler onto the painter at every draw: as
// vectors on a printer or into a PDF, at whatever resolution the painter has.
class PdfPicture final : public Picture {
public:
    // A design is one page; a file of more than this many is not one.
    static constexpr int mostPages = 100;

    // Throws LoadRefused for a broken, encrypted or overlong PDF, AppError when the
    // PDF module cannot be loaded.
    explicit PdfPicture(const QByteArray& file);
    ~PdfPicture() override;

    void draw(QPainter& painter, const QRectF& target) const override;
    NaturalSize naturalSize() const override;
    // The file as read, for a PDF writer to place the page as it stands.
    const QByteArray& file() const { return file_; }

private:
    QByteArray file_;
    std::unique_ptr<pdfmodule::Page> page_;
    // Poppler's documents are not made to be drawn from two threads at once.
    mutable std::mutex drawing_;
};
