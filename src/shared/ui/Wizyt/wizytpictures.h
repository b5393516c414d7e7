#pragma once

#include <QIcon>
#include <QPixmap>

// The about box's pictures, drawn at run time so the product ships no image files.
namespace wizytpictures {

// A laurel wreath around a rolled diploma, 85 x 93.
QPixmap emblem();

// 16 x 16 button pictures.
QIcon globe();
QIcon envelope();
QIcon exitDoor();

}  // namespace wizytpictures
