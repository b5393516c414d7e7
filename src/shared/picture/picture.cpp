/*
 * Picks the picture class by file extension and reads the file for it; each LoadRefused, from
 * reading or decoding, becomes an AppError in one place.
 */
#include "picture/picture.h"

#include "files/ioerror.h"
#include "files/readwhole.h"
#include "picture/loadfailure.h"
#include "picture/metafilepicture.h"
#include "picture/rasterpicture.h"

#include <QFileInfo>

namespace {

QByteArray readTemplate(const QString& path) {
    QByteArray bytes;
    try {
        bytes = files::readWhole(path, Picture::largestFile);
    } catch (const files::FileTooLarge&) {
        // Caught ahead of IoError so that an oversized file gets its own reason.
        throw LoadRefused{LoadFailure::FileTooLarge};
    } catch (const IoError&) {
        throw LoadRefused{LoadFailure::Unreadable};
    }
    if (bytes.isEmpty())
        throw LoadRefused{LoadFailure::Empty};
    return bytes;
}

}  // namespace

std::unique_ptr<Picture> Picture::load(const QString& path) {
    try {
        // Only the part after the last dot counts: "wzor.1.WMF" gives "wmf". An unknown kind is
        // refused before the file is opened.
        const QString kind = QFileInfo(path).suffix().toLower();
        if (kind == QLatin1String("wmf"))
            return std::make_unique<MetafilePicture>(readTemplate(path));
        if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
            return std::make_unique<RasterPicture>(readTemplate(path));
        throw LoadRefused{LoadFailure::UnknownKind};
    } catch (const LoadRefused& refused) {
        throw AppError(loadFailureText(path, refused.failure));
    }
}
