#pragma once

#include <QColor>
#include <QFont>

class QWidget;

// The notes windows' faces and backgrounds.
QFont arialFont(int pixels);
