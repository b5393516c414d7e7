/*
 * Loads and stores the font record, working out the path from the current directory at each call.
 */
#include "notes/model/czcionki/fontsettings.h"

#include "shared/model/files/programpath.h"
#include "shared/model/files/recordfile.h"

#include <QDir>

QString FontSettings::filePath(const QString& fileName) {
    return programpath::resolve(QDir::currentPath(), QStringLiteral("FONT\\") + fileName);
}

bool FontSettings::LoadFontSettings(const QString& fileName) {
    const QString path = filePath(fileName);
    if (!programpath::exists(path))
        return false;
    // A throwing read leaves record_ untouched, since the assignment comes last.
    record_ = FontRecord(recordfile::read(path, FontRecord::recordSize));
    return true;
}

void FontSettings::SaveFontSettings(const QString& fileName, const FontChoice& font) {
    FontRecord record = record_;
    record.setChoice(font);
    recordfile::write(filePath(fileName), record.bytes());
    // Reached only when the write did not throw.
    record_ = record;
}
