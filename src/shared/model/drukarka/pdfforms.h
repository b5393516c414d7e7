#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

// Designs written once into a PDF as forms, shared by the pages that show them.
// While the pages are written, each design is drawn as a stand-in: a tiny image
// stretched over the design's box, which Qt's PDF writer keeps as one object
// however many pages draw it. When the file is whole, an update appended to it
// redefines that object as the design's first page, a form filling the same box.
// The pages already written are neither read nor rewritten, so a class of any
// length takes the memory of one page.
namespace pdfforms {

// The stand-in for design `index`: an image of a size no other stand-in has,
// to be drawn (this very image, not a copy) wherever that design goes.
QImage standIn(int index);

// Design `index` of the file: the first page of a PDF.
struct Form {
    QByteArray pdf;
    // Painted on white paper first, as a picture stretched over a box of a page is.
    bool onWhite = false;
    // The first page (from 0) that draws the design's stand-in.
    int page = 0;
};

// Whether a PDF's first page can be taken as a form.
bool readable(const QByteArray& pdf);

// Turns the stand-in of each form in the PDF `file` into that form, by an update
// appended to the file; raises the file's PDF version to the newest design's.
// Throws IoError when the file cannot be read or written; what the update left
// behind is no whole PDF then.
void replaceStandIns(const QString& file, const std::vector<Form>& forms);

}  // namespace pdfforms
