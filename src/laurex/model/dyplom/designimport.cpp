#include "laurex/model/dyplom/designimport.h"

#include "laurex/model/dyplom/templatecatalogue.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/picture/picture.h"

#include <QFileInfo>

#include <cmath>
#include <limits>

namespace designimport {
namespace {

constexpr double a4Proportion = 210.0 / 297.0;

QString catalogueKind(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("jpeg"))
        return QStringLiteral("jpg");
    if (suffix == QLatin1String("pdf") || suffix == QLatin1String("svg") || suffix == QLatin1String("png") ||
        suffix == QLatin1String("jpg"))
        return suffix;
    throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: wzorem może być plik PDF, SVG, PNG albo JPEG.")
                       .arg(QFileInfo(path).fileName()));
}

QString sizeText(const Picture::NaturalSize& natural) {
    const QSizeF size = natural.size;
    return natural.millimetres
               ? QStringLiteral("%1 × %2 mm").arg(std::lround(size.width())).arg(std::lround(size.height()))
               : QStringLiteral("%1 × %2 pikseli").arg(std::lround(size.width())).arg(std::lround(size.height()));
}

// Landscape or far from A4 would be stretched out of shape on the page.
void checkProportions(const QString& path, const Picture::NaturalSize& natural) {
    const QString name = QFileInfo(path).fileName();
    const QSizeF size = natural.size;
    if (size.isEmpty())
        throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: plik nie podaje rozmiaru strony.").arg(name));
    const QString page = QStringLiteral("Dyplom drukowany jest na kartce A4 w pionie (210 × 297 mm)");
    if (size.width() > size.height())
        throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: leży poziomo (%2). %3, więc wzór musi być pionowy.")
                           .arg(name, sizeText(natural), page));
    const double proportion = size.width() / size.height();
    if (std::abs(proportion / a4Proportion - 1.0) > proportionTolerance)
        throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: jego proporcje (%2) odbiegają od kartki A4. %3; "
                                      "wzór zostałby zniekształcony.")
                           .arg(name, sizeText(natural), page));
}

QByteArray readDesign(const QString& path) {
    try {
        return files::readWhole(path, Picture::largestFile);
    } catch (const files::FileTooLarge&) {
        throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: plik jest większy niż %2 MB.")
                           .arg(QFileInfo(path).fileName())
                           .arg(Picture::largestFile / (1024 * 1024)));
    }
}

}  // namespace

Design read(const QString& path) {
    Design design;
    design.kind = catalogueKind(path);
    design.bytes = readDesign(path);
    design.picture = Picture::read(path, design.bytes);
    const Picture::NaturalSize natural = design.picture->naturalSize();
    checkProportions(path, natural);
    design.description = QStringLiteral("%1, pionowo").arg(sizeText(natural));
    return design;
}

std::int32_t add(const QString& programFolder, const Design& design) {
    const QString folder = programpath::resolve(programFolder, QStringLiteral("Wzory"));
    if (!QFileInfo(folder).isDir())
        throw IoError(IoError::PathNotFound, folder);
    // Another editor on a shared folder may take the number meanwhile: then the next.
    for (std::int32_t number = templatecatalogue::freeNumber(programFolder);
         number < std::numeric_limits<std::int32_t>::max(); ++number) {
        if (programpath::exists(templatecatalogue::templatePath(programFolder, number)))
            continue;
        if (recordfile::writeNew(templatecatalogue::kindPath(programFolder, number, design.kind), design.bytes))
            return number;
    }
    throw IoError(IoError::DiskWrite, folder);
}

}  // namespace designimport
