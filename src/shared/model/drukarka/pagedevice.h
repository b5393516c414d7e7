#pragma once

#include "shared/model/drukarka/canvasfont.h"

#include <QRect>
#include <QString>

class Picture;

// The printer as the printouts use it: resolution, printable area, one document of
// pages, and a canvas font. Coordinates are device pixels from the top-left corner
// of the printable area. Failures throw AppError.
class PageDevice {
public:
    virtual ~PageDevice() = default;

    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    virtual int printableWidth() const = 0;
    virtual int printableHeight() const = 0;

    // Lays the pages landscape from the next document on, for a design lying so;
    // the printable area turns with them. A device whose pages cannot turn keeps them.
    virtual void turnToLandscape() {}

    // How often the program itself draws each document, and whether copy by copy
    // (collated) or page by page: a printer making its own copies wants one drawing.
    struct Copies {
        int count = 1;
        bool collated = true;
    };
    virtual Copies copiesToDraw() const { return {}; }

    virtual void beginDocument() = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    // Drops a document that failed half-way, so the next printout can begin.
    virtual void abortDocument() = 0;

    // One line in the canvas font, the top-left corner of its character cell at
    // (x, y), on a white box the size of the cells unless `whiteTextBoxes` is off.
    virtual void textOut(int x, int y, const QString& text) = 0;
    virtual void stretchDraw(const QRect& target, const Picture& picture) = 0;

    CanvasFont font;
    // Off, texts stand transparent on what is beneath them.
    bool whiteTextBoxes = true;
};
