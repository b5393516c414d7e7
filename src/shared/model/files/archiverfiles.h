#pragma once

#include "shared/model/text/cp1250.h"
#include "shared/model/text/shortstring.h"

#include <QDir>

#include <QString>
#include <QStringList>

// The files the editor and the archiver share in the program folder: the
// configuration the editor writes at every start and the archive register the
// archiver keeps (and the administrator tools delete).
namespace archiverfiles {

inline const QString configName = QStringLiteral("archiwizator_config.dat");

// The configuration: 52 slots, each a ShortString field of 200 characters.
inline constexpr int slotCapacity = 200;
inline constexpr int slotSize = shortstring::fieldSize(slotCapacity);
inline constexpr int slotCount = 52;
inline constexpr int configSize = slotCount * slotSize;
inline constexpr int programFolderSlot = 52;
// Slot 1 names the program folder itself; slots 2 on name these of its folders, as
// "<program folder>\<folder>\*.*".
inline constexpr int programFolderOwnSlot = 1;
inline constexpr int firstMaskSlot = 2;
inline constexpr int lastMaskSlot = 51;
inline const QStringList maskFolders = {QStringLiteral("Admini"), QStringLiteral("Dyplomy"), QStringLiteral("Notatki"),
                                        QStringLiteral("Terminarz"), QStringLiteral("Wzory")};

// Where slot `number` (from 1) starts in the record.
constexpr int slotOffset(int number) { return (number - 1) * slotSize; }

// The configuration holds Windows-1250 texts: a program folder named with other
// letters cannot be handed to the archiver. The reason in Polish, or an empty text.
inline QString unstorableFolder(const QString& programFolder) {
    if (cp1250::canEncode(programFolder))
        return {};
    return QStringLiteral(
               "Nazwy folderu programu %1 nie można zapisać dla archiwizatora w pliku %2: zawiera znaki "
               "spoza strony kodowej Windows-1250. Aby robić kopie danych archiwizatorem, przenieś dane "
               "do folderu, którego nazwa ma tylko litery łacińskie (także polskie), cyfry i zwykłe "
               "znaki.")
        .arg(QDir::toNativeSeparators(programFolder), configName);
}

// The archive register, in Admini.
inline const QStringList registerNames = {QStringLiteral("data_ar.dat"), QStringLiteral("data_adr.dat"),
                                          QStringLiteral("data_or.dat"), QStringLiteral("data_odr.dat")};

}  // namespace archiverfiles
