/*
 * Turns a template number into file paths under the program folder, zero-padded for the metafile
 * and plain for the JPEG.
 */
#include "dyplom/templatecatalogue.h"

#include "files/programpath.h"

namespace templatecatalogue {

QString numberText(std::int32_t number) {
    const QString digits = QString::number(number);
    // Padding would put zeros before a minus sign, -7 becoming "00-7", so negative numbers stay
    // unpadded.
    return number < 0 ? digits : digits.rightJustified(4, QLatin1Char('0'));
}

QString metafilePath(const QString& programFolder, std::int32_t number) {
    return programpath::resolve(programFolder,
                                QStringLiteral("\\Wzory\\BDR_") + numberText(number) + QStringLiteral(".wmf"));
}

QString jpegPath(const QString& programFolder, std::int32_t number) {
    return programpath::resolve(programFolder,
                                QStringLiteral("\\Wzory\\wzor ") + QString::number(number) + QStringLiteral(".jpg"));
}

}  // namespace templatecatalogue
