/*
 * Loads a font record from the FONT folder under the current directory; a file that does not exist
 * leaves the present record unchanged.
 */
#include "czcionki/fontsettings.h"

#include "files/programpath.h"
#include "files/recordfile.h"

#include <QDir>

QString FontSettings::filePath(const QString& fileName) {
    return programpath::resolve(QDir::currentPath(), QStringLiteral("FONT\\") + fileName);
}

void FontSettings::LoadFontSettings(const QString& fileName) {
    const QString path = filePath(fileName);
    if (programpath::exists(path))
        record_ = FontRecord(recordfile::read(path, FontRecord::recordSize));
}
