#pragma once

#include "laurex/model/dyplom/diploma.h"

#include <QStringList>

struct NameList;

// Filling a diploma's texts from one row of a class list: "{Klasa}" in any line
// becomes that row's value of the column "Klasa".
namespace listmerge {

// The column names the texts ask for that the list does not have, each once.
QStringList unknownPlaceholders(const DiplomaTexts& texts, const NameList& list);

struct FilledTexts {
    DiplomaTexts texts;
    bool cut = false;  // a line from the list was longer than its field
};

// Whether the "Dla" line is a column's value: the editor's own "Dla" line names no
// columns.
bool recipientFromColumn(const DiplomaTexts& texts);

// The column the "Dla" line takes when nobody chose one: the only column of a
// one-column list; none (-1) when there are several, as the first of them is rarely
// the whole name.
int defaultRecipientColumn(const NameList& list);

// The "Dla" line is the row's value in `recipientColumn`, unless the editor's own
// "Dla" line names columns; then it is filled like the others and the column is not
// used. A line that took values from the list is cut to what its field in a diploma
// file holds; the editor's own lines stay whole, as they print alone.
FilledTexts fill(const DiplomaTexts& texts, const NameList& list, int row, int recipientColumn);

// How many rows give a line that is cut.
int cutRows(const DiplomaTexts& texts, const NameList& list, int recipientColumn);

}  // namespace listmerge
