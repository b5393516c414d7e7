/*
 * Keeps the start date, time and counter of a run in one fixed-size record on disk. PobierzDane
 * loads the previous start's record and works out the present values beside it; the buffer goes on
 * showing the previous start until ZapiszUruchomienia writes the present values into it and saves
 * it. refresh only reads the record again and leaves the present start values alone. The counter
 * is stored as text, so counterValue has to cope with whatever the field holds.
 */
#include "laurex/model/modul_hist/launchhistory.h"

#include "shared/model/core/clockformat.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/text/shortstring.h"

#include <limits>
#include <optional>

namespace launchhistory {
namespace {

constexpr qint64 int32Max = std::numeric_limits<qint32>::max();
constexpr qint64 int32Min = std::numeric_limits<qint32>::min();

std::optional<int> digitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    // Starting from the base makes a character that is no digit fail the test below, as does 'a'
    // (10) in a decimal text.
    int value = base;
    if (u >= '0' && u <= '9')
        value = u - '0';
    else if (u >= 'a' && u <= 'f')
        value = u - 'a' + 10;
    else if (u >= 'A' && u <= 'F')
        value = u - 'A' + 10;
    if (value >= base)
        return std::nullopt;
    return value;
}

// The length of a hexadecimal prefix ("$", "x", "X", "0x" or "0X") at `at`; 0 for none.
int hexPrefixLength(const QString& text, int at) {
    // False past the end of the text, so the callers may look one character ahead without a check
    // of their own.
    const auto is = [&](int i, char c) { return i < text.size() && text.at(i) == QLatin1Char(c); };
    if (is(at, '$') || is(at, 'x') || is(at, 'X'))
        return 1;
    if (is(at, '0') && (is(at + 1, 'x') || is(at + 1, 'X')))
        return 2;
    return 0;
}

void readInto(State& s, const QString& folder) {
    s.folder = folder;
    const QString path = filePath(s.folder);
    if (!programpath::exists(path))
        recordfile::write(path, QByteArray(recordSize, '\0'));
    // Emptied first, so a read that throws leaves zeros and not the record of the folder read
    // before.
    s.buffer.fill('\0');
    s.buffer = recordfile::read(path, recordSize);
}

}  // namespace

QString filePath(const QString& folder) { return programpath::resolve(folder, QStringLiteral("/Admini/historia.dat")); }

void refresh(State& s, const QString& folder) {
    readInto(s, folder);
    s.shortLocation = shortLocation(s.folder);
}

void PobierzDane(State& s, const QString& folder, const QDateTime& now, const QLocale& locale) {
    s.loadRan = true;
    // Has to precede the counter, which is taken from the buffer it fills. An empty counter text
    // counts as 0, so this start becomes number 1.
    readInto(s, folder);
    s.startDate = clockformat::shortDate(now.date(), locale);
    s.startTime = clockformat::longTime(now.time(), locale);
    s.launchCounter = nextCounter(counterValue(s.storedCounter()));
    s.counterText = QString::number(s.launchCounter);
}

void ZapiszUruchomienia(State& s, const QString& folder) {
    if (!s.loadRan)
        return;
    s.folder = folder;
    // The buffer changes before the file does: if the write throws, the stored values in memory
    // are already the present ones.
    shortstring::write(s.buffer, timeOffset, fieldCapacity, s.startTime);
    shortstring::write(s.buffer, dateOffset, fieldCapacity, s.startDate);
    shortstring::write(s.buffer, counterOffset, fieldCapacity, s.counterText);
    recordfile::write(filePath(s.folder), s.buffer);
}

// Takes leading spaces, one sign, then a hexadecimal prefix or none, and digits up to the first
// character that is not one. "$1F" gives 31, "-12" gives -12, "-12x" gives 12, and "0x" alone
// gives 0. A space after the digits also makes the text count as not a number.
qint32 counterValue(const QString& text) {
    int at = 0;
    while (at < text.size() && text.at(at) == QLatin1Char(' '))
        ++at;
    bool negative = false;
    if (at < text.size() && (text.at(at) == QLatin1Char('+') || text.at(at) == QLatin1Char('-')))
        negative = text.at(at++) == QLatin1Char('-');
    const int prefix = hexPrefixLength(text, at);
    const int base = prefix > 0 ? 16 : 10;
    at += prefix;

    // Kept just past the largest magnitude, so it never overflows.
    const qint64 limit = int32Max + 1;
    qint64 magnitude = 0;
    int digits = 0;
    for (; at < text.size(); ++at, ++digits) {
        const std::optional<int> digit = digitValue(text.at(at), base);
        if (!digit)
            break;
        magnitude = std::min(magnitude * base + *digit, limit);
    }

    const bool valid = digits > 0 && at == text.size();
    if (valid && negative)
        return static_cast<qint32>(std::max(-magnitude, int32Min));
    return static_cast<qint32>(std::min(magnitude, int32Max));
}

qint32 nextCounter(qint32 counter) { return counter == int32Max ? counter : counter + 1; }

QString shortLocation(const QString& folder) { return folder.size() > 30 ? folder.right(31) : folder; }

QString State::storedDate() const { return shortstring::read(buffer, dateOffset, fieldCapacity); }
QString State::storedTime() const { return shortstring::read(buffer, timeOffset, fieldCapacity); }
QString State::storedCounter() const { return shortstring::read(buffer, counterOffset, fieldCapacity); }

}  // namespace launchhistory
