#pragma once

#include <QString>

class Picture;
class QWidget;

// The look at a design before it is added to the templates: the picture as an A4
// page, its size and orientation, "Dodaj wzór" and "Anuluj". True to add it.
bool runDesignDialog(QWidget* parent, const Picture& design, const QString& description);
