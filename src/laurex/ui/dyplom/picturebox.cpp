/*
 * Keeps the drawn picture as a pixmap: setPicture() and a resize only empty it, and the next paint
 * event draws it again.
 */
#include "laurex/ui/dyplom/picturebox.h"

#include <QPainter>

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(std::unique_ptr<Picture> picture) {
    picture_ = std::move(picture);
    rendered_ = QPixmap();
    update();
}

void PictureBox::resizeEvent(QResizeEvent*) { rendered_ = QPixmap(); }

void PictureBox::paintEvent(QPaintEvent*) {
    if (!picture_)
        return;
    const qreal ratio = devicePixelRatioF();
    if (rendered_.isNull()) {
        // At ratio 1.5 a 200 by 100 box gets 300 by 150 dots, while draw() still works in 200 by
        // 100 coordinates.
        rendered_ = QPixmap(size() * ratio);
        rendered_.setDevicePixelRatio(ratio);
        rendered_.fill(Qt::transparent);
        QPainter painter(&rendered_);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        picture_->draw(painter, QRectF(QPointF(0, 0), QSizeF(size())));
    }
    QPainter(this).drawPixmap(0, 0, rendered_);
}
