#pragma once

#include <QStringList>

// The lines of the help panel, the maker's addresses at the end.
QStringList helpLines();
