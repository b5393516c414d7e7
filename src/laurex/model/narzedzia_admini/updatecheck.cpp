/*
 * Splits the downloaded version file into three texts and picks the message that follows from
 * them. readVersionFile feeds the bytes to parse, and verdict compares the result with the
 * program's own version and builds the text to show.
 */
#include "laurex/model/narzedzia_admini/updatecheck.h"

#include "shared/model/files/readwhole.h"
#include "shared/model/text/cp1250.h"

#include <QList>

namespace updatecheck {
namespace {

// Messages are built in buffers of this many characters, so a long third line from
// the server cannot grow the message box without end.
constexpr int messageCapacity = 200;

QString updateMessage(const QString& makerWeb, const QString& sentence, const QString& where) {
    const QString message = QStringLiteral("Na stronie ") + makerWeb + sentence + QLatin1Char('\r') +
                            QStringLiteral("Pobierz aktualną wersje programu ") + where;
    // The place to download from stands last, so it is what the cut shortens.
    return message.left(messageCapacity);
}

}  // namespace

VersionFile parse(const QByteArray& bytes) {
    // Lines after the third are dropped. "20306", "k" and a final line break split into "20306",
    // "k" and an empty third text.
    QList<QByteArray> lines = bytes.split('\n').mid(0, 3);
    while (lines.size() < 3)
        lines.append(QByteArray());
    for (QByteArray& line : lines)
        if (line.endsWith('\r'))
            line.chop(1);
    return {cp1250::decode(lines[0]), cp1250::decode(lines[1]), cp1250::decode(lines[2])};
}

QString freeUpdateMessage(const QString& makerWeb, const QString& where) {
    return updateMessage(makerWeb, QStringLiteral(" znajduję się nowa, darmowa aktualizacja programu."), where);
}

QString paidUpdateMessage(const QString& makerWeb, const QString& where) {
    return updateMessage(makerWeb, QStringLiteral(" znajduję się nowa, płatna aktualizacja programu."), where);
}

std::optional<QString> verdict(const VersionFile& file, const QString& makerWeb) {
    // Tests for difference, not for newer: any other text, even an empty one, gives the paid
    // message, and the kind counts only when the versions are equal.
    if (file.published != versionString)
        return paidUpdateMessage(makerWeb, file.where);
    if (file.kind == QLatin1String("k"))
        return QStringLiteral("Posiadasz aktualną wersje programu.");
    if (file.kind == QLatin1String("d"))
        return freeUpdateMessage(makerWeb, file.where);
    return std::nullopt;
}

VersionFile readVersionFile(const QString& path, qint64 cap) { return parse(files::readWhole(path, cap)); }

}  // namespace updatecheck
