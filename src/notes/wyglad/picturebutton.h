#pragma once

#include <QToolButton>

// A flat command button with its picture above the caption, a hand cursor and
// navy text, as every command of the notes windows.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& picture, const QString& caption, const QString& hint, QWidget* parent);
};
