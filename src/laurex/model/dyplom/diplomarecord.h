#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QByteArray>
#include <QString>

#include <vector>

// The 1064-byte record of a diploma file. The record buffer lives for the whole
// run: storing sets only the fields, so the alignment gaps and the bytes after each
// text keep what the buffer held (zeros, or the last file read).
namespace diplomarecord {

constexpr int size = 1064;

// Characters each text keeps in the file.
constexpr int headerTextCapacity = 30;
constexpr int recipientTextCapacity = 50;
constexpr int bodyLineCapacity = 100;

// A text line the file would keep with '?' in place of some of its letters.
struct LostLetters {
    QString line;     // as the editor names it: "Nagłówek", "Dla", "Treść, linia 3"
    QString letters;  // each once, in order
};

// The lines whose stored part holds letters outside Windows-1250, in the editor's order.
std::vector<LostLetters> lostLetters(const DiplomaTexts& texts);

// The question asked before such a save.
QString lossQuestion(const std::vector<LostLetters>& lost);

// The template margins are not part of the record.
void store(QByteArray& record, const Diploma& diploma);

// A length byte larger than its field gives the field's own bytes only. The
// template margins come back as 0.
Diploma load(const QByteArray& record);

// The record stored into `record` and written whole to `path`. Throws IoError; the
// old file then stays.
void save(const QString& path, QByteArray& record, const Diploma& diploma);

// The file at `path` read whole into `record`, then loaded. Throws IoError, leaving
// `record` as it was.
Diploma read(const QString& path, QByteArray& record);

}  // namespace diplomarecord
