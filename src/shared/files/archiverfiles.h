#pragma once

#include "text/shortstring.h"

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

// Where slot `number` (from 1) starts in the record.
constexpr int slotOffset(int number) { return (number - 1) * slotSize; }

// The archive register, in Admini.
inline const QStringList registerNames = {QStringLiteral("data_ar.dat"), QStringLiteral("data_adr.dat"),
                                          QStringLiteral("data_or.dat"), QStringLiteral("data_odr.dat")};

}  // namespace archiverfiles
