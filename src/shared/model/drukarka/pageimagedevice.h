#pragma once

#include "shared/model/drukarka/painterdevice.h"

#include <QImage>
#include <QPageLayout>

// An A4 page drawn into a picture for the screen, at `dpi` (a multiple of 25), its
// printable area the whole page as in a PDF. It measures as many 1/25 inch steps as
// the PDF's page does, so the printouts' millimetre grid falls on the same points:
// a page drawn here and the same page in a PDF differ only in resolution. The page
// lies as it is made; it does not turn.
class PageImageDevice final : public PainterDevice {
public:
    PageImageDevice(int dpi, QPageLayout::Orientation orientation);

    void newPage() override;
    void turnToLandscape() override {}

    // What has been drawn so far.
    const QImage& image() const { return image_; }

protected:
    QString printerName() const override { return {}; }

private:
    PageImageDevice(std::shared_ptr<QImage> page);

    QImage& image_;
};
