/*
 * Builds the names of the topic files from folder and prefix, and reads and writes the counter and
 * the table as fixed-size records. TopicList calls createMissing first, so that the reads after it
 * find both files. Note paths stay relative, while the counter and table paths are resolved
 * against the program folder.
 */
#include "notes/model/zadania/topicfiles.h"

#include "shared/model/files/ioerror.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/recordfile.h"

#include <QtEndian>

#include <limits>

namespace {

constexpr int counterSize = 4;

QByteArray counterRecord(std::int32_t counter) {
    QByteArray record(counterSize, '\0');
    qToLittleEndian<std::int32_t>(counter, record.data());
    return record;
}

}  // namespace

TopicFiles::TopicFiles(const QString& programFolder, const QString& prefix) : folder_(programFolder), prefix_(prefix) {}

// A separator or ".." anywhere in the prefix is refused, even where it would be harmless, as in
// "a..b". An empty prefix passes.
bool TopicFiles::isSafePrefix(const QString& prefix) {
    return !prefix.contains(QLatin1Char('/')) && !prefix.contains(QLatin1Char('\\')) &&
           !prefix.contains(QLatin1String(".."));
}

// With prefix "a_" the name "007_notatki.dat" becomes "\NOTATKI\a_007_notatki.dat".
QString TopicFiles::relative(const QString& name) const { return QStringLiteral("\\NOTATKI\\") + prefix_ + name; }

QString TopicFiles::notePath(const QString& number) const { return relative(number + QStringLiteral("_notatki.dat")); }

QString TopicFiles::counterPath() const {
    return programpath::resolve(folder_, relative(QStringLiteral("id_tematow.dat")));
}

QString TopicFiles::tablePath() const {
    return programpath::resolve(folder_, relative(QStringLiteral("nazwy_tematow.dat")));
}

void TopicFiles::createMissing() const {
    // Each file is checked on its own, so one that exists keeps its content.
    if (!programpath::exists(counterPath()))
        writeCounter(0);
    if (!programpath::exists(tablePath()))
        writeTable(TopicTable());
}

std::int32_t TopicFiles::readCounter() const {
    const QString path = counterPath();
    const QByteArray record = recordfile::read(path, counterSize);
    const auto counter = qFromLittleEndian<std::int32_t>(record.constData());
    // The largest value is refused because TopicList::add stores counter + 1, which would
    // overflow; 2147483646 is the last counter accepted.
    if (counter < 0 || counter == std::numeric_limits<std::int32_t>::max())
        throw AppError(QStringLiteral("Licznik tematów w pliku %1 ma niedozwoloną wartość %2; "
                                      "nowy temat nie może dostać numeru.")
                           .arg(path)
                           .arg(counter));
    return counter;
}

void TopicFiles::writeCounter(std::int32_t counter) const { recordfile::write(counterPath(), counterRecord(counter)); }

TopicTable TopicFiles::readTable() const { return TopicTable(recordfile::read(tablePath(), TopicTable::recordSize)); }

void TopicFiles::writeTable(const TopicTable& table) const { recordfile::write(tablePath(), table.record()); }
