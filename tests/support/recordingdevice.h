#pragma once

#include "shared/model/drukarka/pagedevice.h"

#include <QRect>
#include <QString>

#include <utility>
#include <vector>

// A printer that keeps every call in device pixels instead of printing.
class RecordingDevice final : public PageDevice {
public:
    struct Call {
        enum Kind { Begin, NewPage, End, Abort, Text, Picture } kind;
        QPoint at;             // Text
        QString text;          // Text
        CanvasFont font;       // Text: the canvas font at the call
        QRect target;          // Picture
        bool whiteBox = true;  // Text: on a white box
    };

    RecordingDevice(int dpiX, int dpiY, int width, int height)
        : dpiX_(dpiX), dpiY_(dpiY), width_(width), height_(height) {}

    int dpiX() const override { return dpiX_; }
    int dpiY() const override { return dpiY_; }
    int printableWidth() const override { return width_; }
    int printableHeight() const override { return height_; }

    // As a printer does: the printable area turns.
    void turnToLandscape() override {
        if (width_ < height_)
            std::swap(width_, height_);
        turned = true;
    }
    void beginDocument() override;
    void newPage() override;
    void endDocument() override;
    void abortDocument() override;
    void textOut(int x, int y, const QString& text) override;
    void stretchDraw(const QRect& target, const ::Picture& picture) override;

    std::vector<Call> calls;
    // Makes textOut throw, as a failing printer would.
    bool failText = false;
    bool turned = false;

    std::vector<Call> texts() const;
    // What was called, in order.
    std::vector<Call::Kind> kinds() const;

private:
    int dpiX_, dpiY_, width_, height_;
};
