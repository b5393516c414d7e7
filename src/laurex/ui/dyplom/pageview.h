#pragma once

#include <QImage>
#include <QWidget>

// A drawn page, centred in the widget; it takes the keyboard.
class PageView final : public QWidget {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    void setPage(QImage page);
    const QImage& page() const { return page_; }
    // The resolution at which a whole A4 page, lying so, fits inside.
    int fittingDpi(bool landscape) const;

signals:
    void resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage page_;
};
