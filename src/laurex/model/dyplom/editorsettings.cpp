/*
 * Reads and rewrites one on/off setting in a small text file of name=value lines. The work is done
 * on the file's bytes: value looks a name up, and withValue gives the bytes with that name's line
 * replaced. Reading and writing both start from readFile, so a write puts back the other lines it
 * read and then replaces the whole file.
 */
#include "laurex/model/dyplom/editorsettings.h"

#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"

#include <QList>

namespace editorsettings {
namespace {

constexpr qint64 largestFile = 64 * 1024;
const QByteArray transparentKey = "napisy_bez_bialego_tla";

QByteArray value(const QByteArray& file, const QByteArray& key) {
    for (const QByteArray& line : file.split('\n')) {
        // The first '=' ends the name, so a value may hold further ones. A line that starts with
        // '=' has no name and never matches.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

// Drops blank lines and every line of this key, then adds the new one last: the lines a=1, key=0,
// key=0, b=2 become a=1, b=2, key=1.
QByteArray withValue(const QByteArray& file, const QByteArray& key, const QByteArray& newValue) {
    QList<QByteArray> kept;
    for (const QByteArray& line : file.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (!line.trimmed().isEmpty() && !(equals > 0 && line.left(equals).trimmed() == key))
            kept.append(line);
    }
    kept.append(key + '=' + newValue);
    return kept.join('\n') + '\n';
}

// A missing or damaged file is the settings' start values.
QByteArray readFile(const QString& programFolder) {
    const QString file = path(programFolder);
    if (!programpath::exists(file))
        return {};
    try {
        return files::readWhole(file, largestFile);
    } catch (const AppError&) {
        return {};
    }
}

}  // namespace

QString path(const QString& programFolder) { return programpath::resolve(programFolder, QStringLiteral("laurex.ini")); }

bool transparentTexts(const QByteArray& file) { return value(file, transparentKey) == "1"; }

QByteArray withTransparentTexts(const QByteArray& file, bool on) {
    return withValue(file, transparentKey, on ? "1" : "0");
}

bool readTransparentTexts(const QString& programFolder) { return transparentTexts(readFile(programFolder)); }

void writeTransparentTexts(const QString& programFolder, bool on) {
    recordfile::write(path(programFolder), withTransparentTexts(readFile(programFolder), on));
}

}  // namespace editorsettings
