#pragma once

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// Reading real PDFs back with poppler's tools.

// The program's standard output; a failed run fails the test.
QByteArray run(const QString& program, const QStringList& arguments);

bool popplerMissing();

struct PdfWord {
    QString text;
    QRectF box;  // points
};

// Every word of the document (or of one page, counted from 1) with its box.
std::vector<PdfWord> pdfWords(const QString& pdf, int page = 0);
// A copy, so that a lookup in a temporary list stays valid.
std::optional<PdfWord> findWord(const std::vector<PdfWord>& words, const QString& text);

// What pdfinfo says about the document.
int pdfPageCount(const QString& pdf);
// The page size in points, of the first page.
QSizeF pdfPageSize(const QString& pdf);

// ---- Designs on the page ----

// Images drawn on the pages, as `pdfimages -list` lists them: none for vectors.
int pdfImageCount(const QString& pdf);
// Page `page` (from 1) rendered by poppler at `dpi`.
QImage pdfPageImage(const QString& pdf, int page, int dpi);
// The designs the tests make are red where they are not white.
bool redPixel(QRgb pixel);
// Paper where nothing was drawn.
bool whitePixel(QRgb pixel);
// The red pixels in a row (`across`) or a column through a red point: [first, end).
std::pair<int, int> redRun(const QImage& image, QPoint through, bool across);
// Red pixels inside a box given in points (a word's box), a pixel in from its edges.
int redPixelsIn(const QImage& page, int dpi, const QRectF& points);
