#pragma once

#include <QImage>
#include <QWidget>

// A drawn page, shrunk to fit and centred in the widget; it takes the keyboard.
class PageView final : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setPage(QImage page);
    const QImage& page() const { return page_; }
    // The resolution to draw a whole A4 page, lying so, at: the first multiple of
    // 25 dpi at or above the one at which it fits inside.
    int drawingDpi(bool landscape) const;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage page_;
};
