/*
 * Formats dates and times by the system's locale, taking the separator and time layout from its
 * own format strings.
 */
#include "shared/model/core/clockformat.h"

#include <QRegularExpression>

namespace clockformat {

QString dateSeparator(const QLocale& locale) {
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    // Takes what stands between two date fields: "dd.MM.yyyy" gives ".", while "d MMM y" has only
    // spaces and falls back to "/".
    static const QRegularExpression separator(QStringLiteral("[dMy]+([^dMy'\\s]+)[dMy]"));
    const auto match = separator.match(format);
    return match.hasMatch() ? match.captured(1) : QStringLiteral("/");
}

QString shortDate(const QDate& date, const QLocale& locale) {
    const QString sep = dateSeparator(locale);
    // The quotes keep the separator literal in the date format.
    return date.toString(QStringLiteral("dd'%1'MM'%1'yyyy").arg(sep));
}

QString longTime(const QTime& time, const QLocale& locale) {
    QString format = locale.timeFormat(QLocale::LongFormat);
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    // A space, not nothing, keeps neighbours apart: "h:mm:ss t AP" becomes "h:mm:ss AP".
    format.replace(zone, QStringLiteral(" "));
    format = format.trimmed();
    if (format.isEmpty())
        format = QStringLiteral("HH:mm:ss");
    return locale.toString(time, format);
}

}  // namespace clockformat
