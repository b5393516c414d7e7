/*
 * Builds the configuration record for a program folder as a zero-filled buffer with text written
 * into fixed slots, and saves it under that folder. One slot takes the folder with a trailing
 * backslash, another the bare folder.
 */
#include "dyplom/archiverconfig.h"

#include "files/archiverfiles.h"
#include "files/programpath.h"
#include "files/recordfile.h"
#include "text/shortstring.h"

namespace archiverconfig {
namespace {

void putSlot(QByteArray& record, int slot, const QString& text) {
    shortstring::write(record, archiverfiles::slotOffset(slot), archiverfiles::slotCapacity, text);
}

}  // namespace

QByteArray buildRecord(const QString& programFolder) {
    QByteArray record(archiverfiles::configSize, '\0');
    putSlot(record, 1, programFolder + QStringLiteral("\\"));
    const char* masks[] = {"Admini", "Dyplomy", "Notatki", "Terminarz", "Wzory"};
    // Slot 1 is taken, so mask i goes to slot i + 2: "Admini" to 2, "Wzory" to 6.
    for (int i = 0; i < 5; ++i)
        putSlot(record, i + 2, programFolder + QStringLiteral("\\%1\\*.*").arg(QLatin1String(masks[i])));
    putSlot(record, archiverfiles::programFolderSlot, programFolder);
    return record;
}

void write(const QString& programFolder) {
    recordfile::write(programpath::resolve(programFolder, archiverfiles::configName), buildRecord(programFolder));
}

}  // namespace archiverconfig
