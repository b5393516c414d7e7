/*
 * Turns the program folder into a fixed-size record of path slots and writes it to a file resolved
 * under that folder. Every text goes through putSlot, so offset and capacity follow from the slot
 * number.
 */
#include "laurex/model/dyplom/archiverconfig.h"

#include "shared/model/files/archiverfiles.h"
#include "shared/model/files/programpath.h"
#include "shared/model/files/recordfile.h"
#include "shared/model/text/shortstring.h"

namespace archiverconfig {
namespace {

void putSlot(QByteArray& record, int slot, const QString& text) {
    shortstring::write(record, archiverfiles::slotOffset(slot), archiverfiles::slotCapacity, text);
}

}  // namespace

QByteArray buildRecord(const QString& programFolder) {
    QByteArray record(archiverfiles::configSize, '\0');
    // This slot keeps the trailing backslash; programFolderSlot below holds the same folder
    // without one.
    putSlot(record, archiverfiles::programFolderOwnSlot, programFolder + QStringLiteral("\\"));
    // A folder C:\L and a mask folder M give C:\L\M\*.* in the slot.
    for (int i = 0; i < archiverfiles::maskFolders.size(); ++i)
        putSlot(record, archiverfiles::firstMaskSlot + i,
                programFolder + QStringLiteral("\\%1\\*.*").arg(archiverfiles::maskFolders[i]));
    putSlot(record, archiverfiles::programFolderSlot, programFolder);
    return record;
}

void write(const QString& programFolder) {
    recordfile::write(programpath::resolve(programFolder, archiverfiles::configName), buildRecord(programFolder));
}

}  // namespace archiverconfig
