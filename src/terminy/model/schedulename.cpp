#include "terminy/model/schedulename.h"

namespace schedulename {
namespace {

// Room for the date a damaged file gets when it is kept aside, within 255 bytes of UTF-8.
constexpr int longestName = 100;

bool forbidden(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("/\\:*?\"<>|").contains(c);
}

}  // namespace

QString standard() { return QStringLiteral("Moje zadania"); }

QString fromArguments(const QStringList& arguments) {
    const QString name = arguments.value(0).simplified();
    return name.isEmpty() ? standard() : name;
}

QString fileName(const QString& name) {
    QString safe;
    for (const QChar c : name)
        safe += forbidden(c) ? QChar(u'_') : c;
    auto trimmable = [](QChar c) { return c == u'.' || c.isSpace(); };
    while (!safe.isEmpty() && trimmable(safe.front()))
        safe.remove(0, 1);
    safe.truncate(longestName);
    while (!safe.isEmpty() && trimmable(safe.back()))
        safe.chop(1);
    return (safe.isEmpty() ? standard() : safe) + QStringLiteral(".ics");
}

}  // namespace schedulename
