#pragma once

#include <QStringList>

// The help of each window of the editor: what it is for and its keys.

// The help panel of the editor: the steps of a diploma, then the rest of the
// program, the maker's addresses at the end.
QStringList helpLines();
// "Dyplomy dla listy osób".
QStringList classListHelpLines();
// The live print preview.
QStringList printPreviewHelpLines();
// The launch history.
QStringList historyHelpLines();
// The administrator tools.
QStringList toolsHelpLines();
