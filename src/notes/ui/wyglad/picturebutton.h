#pragma once

#include <QToolButton>

// A flat command button with its picture above the caption, a hand cursor and
// navy text, as every command of the notes windows. The caption is never cut
// short: a caption a little wider than the button still shows whole.
class PictureButton : public QToolButton {
    Q_OBJECT
public:
    PictureButton(const QIcon& picture, const QString& caption, const QString& hint, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};
