/*
 * Opens and saves notes, keeping '\n' as the only break in memory and CR LF in the file. The
 * editor's text goes through withPlainBreaks before save, which does not convert separators
 * itself.
 */
#include "notes/model/logowania/notetext.h"

#include "shared/model/files/programpath.h"
#include "shared/model/files/readwhole.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/text/cp1250.h"

namespace notetext {

namespace {

constexpr qint64 largestNote = 2 * 1024 * 1024;  // about a second to load even unwrapped

}  // namespace

QString fromFile(const QByteArray& bytes) {
    QString text = cp1250::decode(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QString withPlainBreaks(const QString& text) {
    QString plain = text;
    plain.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    plain.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return plain;
}

QByteArray toFile(const QString& text) {
    QString crlf = text;
    // Expects plain '\n' breaks: a CR LF already in the text would come out as CR CR LF.
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return cp1250::encode(crlf);
}

QString open(const QString& path) {
    // Only a missing note is created, so an existing one is never emptied here.
    if (!programpath::exists(path))
        recordfile::write(path, QByteArray());
    return fromFile(files::readWhole(path, largestNote));
}

void save(const QString& path, const QString& text) { recordfile::write(path, toFile(text)); }

}  // namespace notetext
