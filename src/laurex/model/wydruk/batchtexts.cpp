/*
 * Builds the Polish sentences a batch shows: its progress, and the diploma fields the list has no
 * column for.
 */
#include "laurex/model/wydruk/batchtexts.h"

namespace batchtexts {

QString progress(int done, int total, const QString& recipient) {
    // `done` counts finished diplomas, so the one about to print is one more. The recipient goes
    // in last, so a "%1" inside a name stays plain text.
    return QStringLiteral("Dyplom %1 z %2: %3").arg(done + 1).arg(total).arg(recipient);
}

QString fields(const QStringList& names) { return QStringLiteral("{%1}").arg(names.join(QStringLiteral("}, {"))); }

QString unknownFields(const QStringList& names) {
    return QStringLiteral("Tekst dyplomu zawiera pola, których nie ma na liście: %1.").arg(fields(names));
}

}  // namespace batchtexts
