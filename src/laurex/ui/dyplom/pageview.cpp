#include "laurex/ui/dyplom/pageview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double a4ShortInches = 210 / 25.4;
constexpr double a4LongInches = 297 / 25.4;
constexpr int edge = 6;  // the focus frame is laid inside the edge: the page stays clear of it
// The printout's millimetre grid (1/25 inch) falls on whole dots only at multiples
// of 25 dpi; at any other resolution its rounding would move the texts.
constexpr int gridDpi = 25;

}  // namespace

PageView::PageView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void PageView::setPage(QImage page) {
    page_ = std::move(page);
    update();
}

int PageView::drawingDpi(bool landscape) const {
    const double across = landscape ? a4LongInches : a4ShortInches;
    const double down = landscape ? a4ShortInches : a4LongInches;
    const double fitting = std::min((width() - 2 * edge) / across, (height() - 2 * edge) / down);
    return gridDpi * std::max(1, static_cast<int>(std::ceil(fitting / gridDpi)));
}

void PageView::paintEvent(QPaintEvent*) {
    if (page_.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSize shown = page_.size().scaled(rect().adjusted(edge, edge, -edge, -edge).size(), Qt::KeepAspectRatio);
    painter.drawImage(QRect(QPoint((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown), page_);
}

void PageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}
