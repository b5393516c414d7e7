/*
 * Turns free text into a usable file name: safeFileName replaces reserved characters, shortens
 * with cutWhole and strips dots from the ends, and only then tests for emptiness and device names,
 * since each earlier step can change those answers.
 */
#include "shared/model/files/safefilename.h"

#include <QRegularExpression>

namespace {

// Room for " (999).pdf" within the 255 bytes most file systems allow, Polish
// letters taking two bytes each in UTF-8.
constexpr int longestName = 100;

bool reservedDevice(const QString& name) {
    static const QRegularExpression device(QStringLiteral("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9])(\\..*)?$"),
                                           QRegularExpression::CaseInsensitiveOption);
    return device.match(name).hasMatch();
}

}  // namespace

QString safeFileName(const QString& name, const QString& fallback) {
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (unsafeInFileName(c))
            out.append(u'_');
        else if (!c.isSurrogate())
            out.append(c);
    }
    out = cutWhole(out.simplified(), longestName);
    // Has to follow the cut, which can itself leave a blank last: 99 letters, a space and more
    // letters come out as 99 letters.
    while (out.endsWith(u'.') || out.endsWith(u' '))
        out.chop(1);
    while (out.startsWith(u'.'))
        out.remove(0, 1);
    if (out.isEmpty())
        return fallback;
    if (reservedDevice(out))
        out.prepend(u'_');
    return out;
}

bool unsafeInFileName(QChar c) { return c.unicode() < 0x20 || QStringView(u"<>:\"/\\|?*").contains(c); }

QString cutWhole(const QString& name, int length) {
    if (name.size() <= length)
        return name;
    // For "a" plus an emoji, three units in all, a length of 2 would end on the high half, so only
    // "a" is kept.
    const bool splitsPair = length > 0 && name.at(length - 1).isHighSurrogate() && name.at(length).isLowSurrogate();
    return name.left(splitsPair ? length - 1 : length);
}
