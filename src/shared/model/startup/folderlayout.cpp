/*
 * Turns the folder the user asked for into an absolute path and builds the program's folder tree
 * there. Sub-folders are made one by one from a single list, and only a templates folder made in
 * this run is filled. A failed step throws and leaves what was already made in place.
 */
#include "shared/model/startup/folderlayout.h"

#include "shared/model/core/apperror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/picture/picture.h"

#include <QDir>
#include <QFileInfo>

namespace folderlayout {
namespace {

const QString templatesFolder = QStringLiteral("Wzory");
const QString diplomasFolder = QStringLiteral("Dyplomy");

void makeFolder(const QString& path) {
    if (!QDir().mkpath(path))
        throw AppError(QStringLiteral("Nie można utworzyć folderu „%1”.").arg(QDir::toNativeSeparators(path)));
}

void copyTemplates(const QString& from, const QString& to) {
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        const QString target = programpath::resolve(to, file.fileName());
        // A name already present in the target is skipped, so copying never overwrites.
        if (!programpath::exists(target))
            recordfile::write(target, files::readWhole(file.filePath(), Picture::largestFile));
    }
}

}  // namespace

const QStringList& subfolders() {
    static const QStringList names{QStringLiteral("Admini"),    diplomasFolder,  QStringLiteral("Notatki"),
                                   QStringLiteral("Terminarz"), templatesFolder, QStringLiteral("FONT")};
    return names;
}

QString absoluteFolder(const QString& requested) {
    QString path = requested;
    if (path == QLatin1String("~"))
        path = QDir::homePath();
    else if (path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool layOut(const QString& folder, const QString& templates) {
    const QFileInfo info(folder);
    if (info.exists() && !info.isDir())
        throw AppError(QStringLiteral("„%1” jest plikiem, a nie folderem.").arg(QDir::toNativeSeparators(folder)));
    makeFolder(folder);
    bool diplomasCreated = false;
    for (const QString& name : subfolders()) {
        const QString path = programpath::resolve(folder, name);
        // An existing sub-folder is left as it is, so a templates folder the user emptied stays
        // empty.
        if (programpath::exists(path))
            continue;
        makeFolder(path);
        if (name == templatesFolder)
            copyTemplates(templates, path);
        // Once true it stays true through the remaining names.
        diplomasCreated = diplomasCreated || name == diplomasFolder;
    }
    return diplomasCreated;
}

}  // namespace folderlayout
