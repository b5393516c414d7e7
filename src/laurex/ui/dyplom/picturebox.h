#pragma once

#include "shared/model/picture/picture.h"

#include <QPixmap>
#include <QWidget>

#include <memory>

// The template picture, stretched to fill the box. The drawing is kept, so a
// repaint under a moving label costs a pixmap copy, not a replay of the picture.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void setPicture(std::unique_ptr<Picture> picture);
    const Picture* picture() const { return picture_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    std::unique_ptr<Picture> picture_;
    QPixmap rendered_;
};
