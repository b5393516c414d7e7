#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

// Designs as a school would bring them, made here: red in the top-left quarter of
// the page, white elsewhere, so where the picture lands can be seen on a render.
namespace designfiles {

// A vector PDF of `pages` pages of that size in millimetres.
QByteArray pdf(QSizeF millimetres = {210, 297}, int pages = 1);
QByteArray svg(QSizeF millimetres = {210, 297});
// `format` "png" or "jpg".
QByteArray raster(const char* format, QSize pixels = {420, 594});
// A design of the kind named by the extension ("pdf", "svg", "png", "jpg").
QByteArray ofKind(const QString& kind);

// Hostile or broken files.
QByteArray encryptedPdf();                      // needs a password to open
QByteArray pdfOfPages(int pages);               // tiny empty pages
QByteArray pngClaiming(int width, int height);  // a header of that size, no picture
QByteArray billionLaughsSvg();

// Designs small on disk that cost a great deal to draw.
QByteArray pdfOfFannedForms(int depth, int fanOut);  // each form draws the next fanOut times
// An image declaring that size, a few bytes of data; with a mask key ("/SMask", "/Mask"), its
// mask image declaring the mask's size.
QByteArray pdfOfImage(int width, int height, const QByteArray& maskKey = {}, QSize mask = {});
QByteArray svgOfPictures(int count, QSize pixels);  // inline PNG pictures
QByteArray svgOfEntityUses(int length, int uses);   // one entity of that length, used so often in a text
QByteArray svgOfShapes(int count);

}  // namespace designfiles
