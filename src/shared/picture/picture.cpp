#include "picture/picture.h"

#include "files/ioerror.h"
#include "picture/loadfailure.h"
#include "picture/metafilepicture.h"
#include "picture/rasterpicture.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Templates are a few hundred kilobytes; anything near this is not one.
constexpr qint64 maxFileSize = 32 * 1024 * 1024;

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw LoadRefused{LoadFailure::Unreadable};
    if (file.size() > maxFileSize)
        throw LoadRefused{LoadFailure::FileTooLarge};
    const QByteArray bytes = file.read(maxFileSize + 1);
    if (bytes.size() > maxFileSize)
        throw LoadRefused{LoadFailure::FileTooLarge};
    if (bytes.isEmpty())
        throw LoadRefused{file.error() == QFileDevice::NoError ? LoadFailure::Empty : LoadFailure::Unreadable};
    return bytes;
}

}  // namespace

std::unique_ptr<Picture> Picture::load(const QString& path) {
    try {
        const QString kind = QFileInfo(path).suffix().toLower();
        if (kind == QLatin1String("wmf"))
            return std::make_unique<MetafilePicture>(readWhole(path));
        if (kind == QLatin1String("jpg") || kind == QLatin1String("jpeg"))
            return std::make_unique<RasterPicture>(readWhole(path));
        throw LoadRefused{LoadFailure::UnknownKind};
    } catch (const LoadRefused& refused) {
        throw AppError(loadFailureText(path, refused.failure));
    }
}
