#pragma once

#include "dyplom/diplomastate.h"
#include "dyplom/diplomatexts.h"

#include <QByteArray>

// The 1064-byte record of a diploma file. The record buffer lives for the whole
// run: storing sets only the fields, so the alignment gaps and the bytes after each
// text keep what the buffer held (zeros, or the last file read).
namespace diplomarecord {

constexpr int size = 1064;

// Characters each text keeps in the file.
constexpr int headerTextCapacity = 30;
constexpr int recipientTextCapacity = 50;
constexpr int bodyLineCapacity = 100;

void store(QByteArray& record, const DiplomaState& state, const DiplomaTexts& texts);

DiplomaState loadState(const QByteArray& record);
// A length byte larger than its field gives the field's own bytes only.
DiplomaTexts loadTexts(const QByteArray& record);

}  // namespace diplomarecord
