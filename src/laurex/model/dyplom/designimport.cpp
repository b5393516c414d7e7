/*
 * Takes a design file into the template catalogue in two steps. read checks the file and gathers
 * its bytes, picture and orientation in a Design; add then stores those bytes under a free number
 * without opening the source again. The checks live in read, so add expects a Design that read
 * returned.
 */
#include "laurex/model/dyplom/designimport.h"

#include "laurex/model/dyplom/templatecatalogue.h"
#include "laurex/model/dyplom/templatepage.h"
#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/picture/picture.h"

#include <QFileInfo>

#include <cmath>
#include <limits>
#include <optional>

namespace designimport {
namespace {

// Judged by the extension alone, in any letter case: "Wzor.JPEG" becomes "jpg", so the catalogue
// has one spelling for JPEG.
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

// Rounded for display only, so 209.6 × 297.2 mm reads "210 × 297 mm"; the proportions are checked
// on the unrounded size.
QString sizeText(const Picture::NaturalSize& natural) {
    const QSizeF size = natural.size;
    return natural.millimetres
               ? QStringLiteral("%1 × %2 mm").arg(std::lround(size.width())).arg(std::lround(size.height()))
               : QStringLiteral("%1 × %2 pikseli").arg(std::lround(size.width())).arg(std::lround(size.height()));
}

// Far from A4 either way would be stretched out of shape on the page.
QPageLayout::Orientation checkProportions(const QString& path, const Picture::NaturalSize& natural) {
    const QString name = QFileInfo(path).fileName();
    const QSizeF size = natural.size;
    // A zero or negative side counts as empty. Tested first, so a file without a size gets its own
    // message instead of one about proportions.
    if (size.isEmpty())
        throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: plik nie podaje rozmiaru strony.").arg(name));
    if (const std::optional<QPageLayout::Orientation> lying = templatepage::a4Orientation(size))
        return *lying;
    throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: jego proporcje (%2) odbiegają od kartki A4 "
                                  "(210 × 297 mm, pionowo albo poziomo); wzór zostałby zniekształcony.")
                       .arg(name, sizeText(natural)));
}

QByteArray readDesign(const QString& path) {
    try {
        return files::readWhole(path, Picture::largestFile);
    } catch (const files::FileTooLarge&) {
        // Only the size limit is reworded here; other read errors pass through unchanged.
        throw AppError(QStringLiteral("Nie można dodać wzoru „%1”: plik jest większy niż %2 MB.")
                           .arg(QFileInfo(path).fileName())
                           .arg(Picture::largestFile / (1024 * 1024)));
    }
}

}  // namespace

Design read(const QString& path) {
    Design design;
    // The cheapest check comes first: a wrong extension is refused before the file is read.
    design.kind = catalogueKind(path);
    design.bytes = readDesign(path);
    // The picture is made from the very bytes that add will store, so the look and the catalogue
    // copy cannot differ.
    design.picture = Picture::read(path, design.bytes);
    const Picture::NaturalSize natural = design.picture->naturalSize();
    design.orientation = checkProportions(path, natural);
    design.description = QStringLiteral("%1, %2").arg(sizeText(natural), design.orientation == QPageLayout::Landscape
                                                                             ? QStringLiteral("poziomo")
                                                                             : QStringLiteral("pionowo"));
    return design;
}

std::int32_t add(const QString& programFolder, const Design& design) {
    const QString folder = programpath::resolve(programFolder, QStringLiteral("Wzory"));
    if (!QFileInfo(folder).isDir())
        throw IoError(IoError::PathNotFound, folder);
    // Another editor on a shared folder may take the number meanwhile: then the next.
    for (std::int32_t number = templatecatalogue::freeNumber(programFolder);
         number < std::numeric_limits<std::int32_t>::max(); ++number) {
        // Skips numbers whose template already exists, before trying a name with this design's own
        // extension.
        if (programpath::exists(templatecatalogue::templatePath(programFolder, number)))
            continue;
        // False means the name was taken after the check above, so the loop goes on; an exception
        // leaves at once.
        if (recordfile::writeNew(templatecatalogue::kindPath(programFolder, number, design.kind), design.bytes))
            return number;
    }
    // Reached when the numbers run out; the largest 32-bit number itself is never tried.
    throw IoError(IoError::DiskWrite, folder);
}

}  // namespace designimport
