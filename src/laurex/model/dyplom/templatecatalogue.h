#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

// The numbered template pictures in the Wzory folder of the program folder.
namespace templatecatalogue {

// The extensions a template may have, in the order they are looked for: the
// shipped metafiles first, then the school's own designs.
const QStringList& kinds();

// The number as the display and the file names show it: at least four digits.
QString numberText(std::int32_t number);

// "Wzory/BDR_0007.pdf" under the folder for the kind "pdf", matched without
// regard to case.
QString kindPath(const QString& programFolder, std::int32_t number, const QString& kind);

// Template n: the first of "Wzory/BDR_0007" with the kinds' extensions that
// exists; the metafile's name when none does.
QString templatePath(const QString& programFolder, std::int32_t number);

// The first number from 1 without a template, so paging reaches it.
std::int32_t freeNumber(const QString& programFolder);

// "Wzory/wzor 7.jpg", the picture a diploma file refers to.
QString jpegPath(const QString& programFolder, std::int32_t number);

// A diploma's template: "wzor 7.jpg" where there is one, else template 7 of the
// catalogue; empty when neither exists.
QString diplomaTemplatePath(const QString& programFolder, std::int32_t number);

}  // namespace templatecatalogue
