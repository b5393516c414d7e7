#pragma once

#include "shared/model/drukarka/pagedevice.h"

#include <QPainter>

#include <memory>

class QPaintDevice;

// A page device drawn with a QPainter on a Qt paint device: a printer or a PDF
// writer. The device is kept until the painter is done with it.
class PainterDevice : public PageDevice {
public:
    explicit PainterDevice(std::shared_ptr<QPaintDevice> target);
    ~PainterDevice() override;

    int dpiX() const override;
    int dpiY() const override;
    int printableWidth() const override;
    int printableHeight() const override;

    void turnToLandscape() override;
    void beginDocument() override;
    void endDocument() override;
    void abortDocument() override;

    void textOut(int x, int y, const QString& text) override;
    void stretchDraw(const QRect& target, const Picture& picture) override;
    // Stretched over the target. Qt's PDF writer keeps an image drawn again, the
    // same QImage, as one object in the file.
    void drawImage(const QRect& target, const QImage& image);

protected:
    // Named in the message when the document cannot begin.
    virtual QString printerName() const = 0;
    // Drops what the device holds of a document that failed half-way.
    virtual void discardDocument() {}

private:
    QPainter& painter();

    std::shared_ptr<QPaintDevice> target_;
    QPainter painter_;
};
