/*
 * Builds the file names of numbered template pictures and finds which of them exist. A number
 * becomes a name through numberText and kindPath, templatePath tries that name with each extension
 * in turn, and the other searches build on templatePath. Nothing is cached, so each call looks at
 * the disk again.
 */
#include "laurex/model/dyplom/templatecatalogue.h"

#include "shared/model/files/programpath.h"

#include <limits>

namespace templatecatalogue {

const QStringList& kinds() {
    static const QStringList all{QStringLiteral("wmf"), QStringLiteral("pdf"), QStringLiteral("svg"),
                                 QStringLiteral("png"), QStringLiteral("jpg")};
    return all;
}

QString numberText(std::int32_t number) {
    const QString digits = QString::number(number);
    // 7 gives "0007" and 12345 stays whole; a negative number is not padded, so -5 stays "-5".
    return number < 0 ? digits : digits.rightJustified(4, QLatin1Char('0'));
}

QString kindPath(const QString& programFolder, std::int32_t number, const QString& kind) {
    return programpath::resolve(programFolder,
                                QStringLiteral("\\Wzory\\BDR_") + numberText(number) + QLatin1Char('.') + kind);
}

QString templatePath(const QString& programFolder, std::int32_t number) {
    for (const QString& kind : kinds()) {
        const QString path = kindPath(programFolder, number, kind);
        if (programpath::exists(path))
            return path;
    }
    return kindPath(programFolder, number, kinds().front());
}

std::int32_t freeNumber(const QString& programFolder) {
    std::int32_t number = 1;
    // templatePath names an existing file whenever one of the kinds exists, so one test covers
    // them all. With templates 1, 2 and 4 the result is 3. The limit keeps ++number from
    // overflowing.
    while (number < std::numeric_limits<std::int32_t>::max() &&
           programpath::exists(templatePath(programFolder, number)))
        ++number;
    return number;
}

QString jpegPath(const QString& programFolder, std::int32_t number) {
    return programpath::resolve(programFolder,
                                QStringLiteral("\\Wzory\\wzor ") + QString::number(number) + QStringLiteral(".jpg"));
}

QString diplomaTemplatePath(const QString& programFolder, std::int32_t number) {
    for (const QString& path : {jpegPath(programFolder, number), templatePath(programFolder, number)})
        if (programpath::exists(path))
            return path;
    return {};
}

}  // namespace templatecatalogue
