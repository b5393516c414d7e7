#pragma once

#include <QIcon>

// The notes program's button pictures, drawn at run time.
namespace notespictures {

QIcon addTopic();
QIcon deleteTopic();
QIcon notebook();
QIcon calendar();
QIcon printer();
QIcon letters();  // the letters A, B, C of the font button
QIcon info();
QIcon exitDoor();
QIcon back();
QIcon close();

}  // namespace notespictures
