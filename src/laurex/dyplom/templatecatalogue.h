#pragma once

#include <QString>

#include <cstdint>

// The numbered template pictures in the Wzory folder of the program folder.
namespace templatecatalogue {

// The number as the display and the file names show it: at least four digits.
QString numberText(std::int32_t number);

// "Wzory/BDR_0007.wmf" under the folder, matched without regard to case.
QString metafilePath(const QString& programFolder, std::int32_t number);

// "Wzory/wzor 7.jpg", the picture a diploma file refers to.
QString jpegPath(const QString& programFolder, std::int32_t number);

}  // namespace templatecatalogue
