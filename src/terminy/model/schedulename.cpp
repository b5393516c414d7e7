#include "terminy/model/schedulename.h"

#include "shared/model/files/safefilename.h"

namespace schedulename {
namespace {

// Room for the date a damaged file gets when it is kept aside, within 255 bytes of UTF-8.
constexpr int longestName = 100;

// DEL as well, and none of the diploma rule's other changes: a schedule keeps the
// file it has always had.
bool forbidden(QChar c) { return unsafeInFileName(c) || c.unicode() == 0x7f; }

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
    safe = cutWhole(safe, longestName);
    while (!safe.isEmpty() && trimmable(safe.back()))
        safe.chop(1);
    return (safe.isEmpty() ? standard() : safe) + QStringLiteral(".ics");
}

}  // namespace schedulename
