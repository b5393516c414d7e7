/*
 * Builds archive names from a time given to the minute, picks a numbered variant when a name is
 * taken, and reads the time back out of such names.
 */
#include "archiwizator/model/backupnames.h"

#include "shared/model/files/freename.h"

#include <QRegularExpression>

namespace backupnames {

QString copyName(const QDateTime& when) {
    return QStringLiteral("kopia-laurex-%1.zip").arg(when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

QString safetyCopyName(const QDateTime& when) {
    return QStringLiteral("kopia-laurex-przed-przywroceniem-%1.zip")
        .arg(when.toString(QStringLiteral("yyyy-MM-dd-HHmm")));
}

QString claimFreePath(const QString& folder, const QString& name, const std::function<bool(const QString&)>& claim) {
    // Cuts the four characters of ".zip", so the name must end in it. For n = 1 the name is used
    // as it is, for n = 2 the stem gets "-2.zip".
    const QString stem = name.chopped(4);
    return files::claimFreeName(
        folder, [&](int n) { return n == 1 ? name : QStringLiteral("%1-%2.zip").arg(stem).arg(n); }, claim);
}

std::optional<QDateTime> timeFromName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^kopia-laurex-(?:przed-przywroceniem-)?(\\d{4}-\\d{2}-\\d{2}-\\d{4})(?:-\\d+)?\\.zip$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern checks only the shape, so digits such as month 13 get this far and are rejected
    // by the conversion. A trailing "-2" is matched but plays no part in the time.
    const QDateTime when = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd-HHmm"));
    if (!when.isValid())
        return std::nullopt;
    return when;
}

}  // namespace backupnames
