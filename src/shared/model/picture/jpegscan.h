#pragma once

#include <QByteArray>

// Whether a JPEG's compressed picture data is all there: Qt's decoder fills a
// file cut short (even one given an end marker again) with grey and calls it a
// success, so libjpeg reads the whole scan, cheaply at an eighth of the size.
bool jpegScanComplete(const QByteArray& file);
