#pragma once

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>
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
