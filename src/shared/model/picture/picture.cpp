/*
 * Loads a picture and picks the class that draws it by the extension of its name. load reads the
 * whole file and passes it to read, which puts PDF and SVG through the draw budget check before
 * readUnchecked decodes the bytes. Refusals raised while decoding leave as AppError with a text
 * made for that name.
 */
#include "shared/model/picture/picture.h"

#include "shared/model/files/ioerror.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/regularfile.h"
#include "shared/model/picture/drawbudget.h"
#include "shared/model/picture/loadfailure.h"
#include "shared/model/picture/metafilepicture.h"
#include "shared/model/picture/pdfpicture.h"
#include "shared/model/picture/rasterpicture.h"
#include "shared/model/picture/svgpicture.h"

#include <QFileInfo>

namespace {

QByteArray readTemplate(const QString& path) {
    try {
        return files::readWhole(path, Picture::largestFile);
    } catch (const files::FileTooLarge&) {
        throw AppError(loadFailureText(path, LoadFailure::FileTooLarge));
    } catch (const files::NotRegular& e) {
        throw AppError(QStringLiteral("Nie można wczytać obrazu %1: to nie jest zwykły plik, lecz %2.")
                           .arg(QFileInfo(path).fileName(), e.kind()));
    } catch (const IoError&) {
        throw AppError(loadFailureText(path, LoadFailure::Unreadable));
    }
}

// The extension alone decides, the content is not looked at: a PNG named .jpg goes to the JPEG
// reader. The comparisons are case-sensitive, so `kind` must already be in lower case.
std::unique_ptr<Picture> decode(const QString& kind, const QByteArray& bytes) {
    if (kind == QLatin1String("wmf"))
        return std::make_unique<MetafilePicture>(bytes);
    if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
        return std::make_unique<RasterPicture>(bytes, RasterPicture::Jpeg);
    if (kind == QLatin1String("png"))
        return std::make_unique<RasterPicture>(bytes, RasterPicture::Png);
    if (kind == QLatin1String("svg"))
        return std::make_unique<SvgPicture>(bytes);
    if (kind == QLatin1String("pdf"))
        return std::make_unique<PdfPicture>(bytes);
    throw LoadRefused{LoadFailure::UnknownKind};
}

}  // namespace

std::unique_ptr<Picture> Picture::load(const QString& path) { return read(path, readTemplate(path)); }

std::unique_ptr<Picture> Picture::read(const QString& name, const QByteArray& bytes) {
    const QString kind = QFileInfo(name).suffix().toLower();
    // Empty input skips the check so that readUnchecked can report it as empty.
    if (!bytes.isEmpty() && (kind == QLatin1String("pdf") || kind == QLatin1String("svg")))
        drawbudget::check(name, kind, bytes);
    return readUnchecked(name, bytes);
}

std::unique_ptr<Picture> Picture::readUnchecked(const QString& name, const QByteArray& bytes) {
    try {
        // Tested before the extension, so an empty file of an unknown kind is reported as empty.
        if (bytes.isEmpty())
            throw LoadRefused{LoadFailure::Empty};
        return decode(QFileInfo(name).suffix().toLower(), bytes);
    } catch (const LoadRefused& refused) {
        // Only LoadRefused is translated; an AppError from a decoder, such as a PDF module that
        // cannot be loaded, passes through with its own text.
        throw AppError(loadFailureText(name, refused.failure));
    }
}
