#pragma once

#include "shared/model/core/fontchoice.h"

#include <QString>
#include <QStringList>

#include <cstdint>

class PageDevice;
struct PrinterMetrics;

// Sets the canvas font's face (an empty name keeps the face) and its character
// height for `size` points at the printer's vertical resolution, halves to even.
void SetPrintFont(PageDevice& printer, const PrinterMetrics& metrics, const QString& face, std::int32_t size);

// 1: the canvas font becomes bold alone; 0: plain; any other flag changes nothing.
void SetPrintBold(PageDevice& printer, std::uint8_t flag);

// One document: the title in bold five points larger at 10 mm across and 6 mm
// down, then the lines 5 mm apart from 16 mm, 51 lines a page (later pages start
// at 6 mm, without the title). A printout that fails is aborted and the error
// passed on.
void PrintListing(PageDevice& printer, const QString& title, const QStringList& lines, const FontChoice& font);
