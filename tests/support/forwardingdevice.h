#pragma once

#include "recordingdevice.h"
#include "shared/model/core/apperror.h"

// Hands every call on to a RecordingDevice the test keeps, so the calls outlive a
// printout whose handler owns and drops the printer it was given.
class ForwardingDevice : public PageDevice {
public:
    explicit ForwardingDevice(RecordingDevice& target) : target_(target) {}

    int dpiX() const override { return target_.dpiX(); }
    int dpiY() const override { return target_.dpiY(); }
    int printableWidth() const override { return target_.printableWidth(); }
    int printableHeight() const override { return target_.printableHeight(); }
    void turnToLandscape() override { target_.turnToLandscape(); }
    void beginDocument() override { target_.beginDocument(); }
    void newPage() override { target_.newPage(); }
    void endDocument() override { target_.endDocument(); }
    void abortDocument() override { target_.abortDocument(); }
    void textOut(int x, int y, const QString& text) override {
        target_.font = font;
        target_.whiteTextBoxes = whiteTextBoxes;
        target_.textOut(x, y, text);
    }
    void stretchDraw(const QRect& target, const Picture& picture) override { target_.stretchDraw(target, picture); }

private:
    RecordingDevice& target_;
};

// Drawing the template fails, as a broken metafile would.
class PictureFailingDevice final : public ForwardingDevice {
public:
    using ForwardingDevice::ForwardingDevice;
    void stretchDraw(const QRect&, const Picture&) override {
        throw AppError(QStringLiteral("Uszkodzony obraz wzoru."));
    }
};
