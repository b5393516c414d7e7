#include "dyplom/archiverconfig.h"

#include "files/programpath.h"
#include "files/recordfile.h"
#include "text/shortstring.h"

namespace archiverconfig {
namespace {

constexpr int capacity = 200;
constexpr int slotSize = shortstring::fieldSize(capacity);

void putSlot(QByteArray& record, int slot, const QString& text) {
    shortstring::write(record, (slot - 1) * slotSize, capacity, text);
}

}  // namespace

QByteArray buildRecord(const QString& programFolder) {
    QByteArray record(recordSize, '\0');
    putSlot(record, 1, programFolder + QStringLiteral("\\"));
    const char* masks[] = {"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory"};
    for (int i = 0; i < 5; ++i)
        putSlot(record, i + 2, programFolder + QStringLiteral("\\%1\\*.*").arg(QLatin1String(masks[i])));
    putSlot(record, 52, programFolder);
    return record;
}

void write(const QString& programFolder) {
    recordfile::write(programpath::resolve(programFolder, QStringLiteral("archiwizator_config.dat")),
                      buildRecord(programFolder));
}

}  // namespace archiverconfig
