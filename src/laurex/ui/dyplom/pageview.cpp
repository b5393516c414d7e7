#include "laurex/ui/dyplom/pageview.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr double a4ShortInches = 210 / 25.4;
constexpr double a4LongInches = 297 / 25.4;
constexpr int edge = 6;  // the focus frame is laid inside the edge: the page stays clear of it
constexpr int smallestDpi = 20;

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

int PageView::fittingDpi(bool landscape) const {
    const double across = landscape ? a4LongInches : a4ShortInches;
    const double down = landscape ? a4ShortInches : a4LongInches;
    const double dpi = std::min((width() - 2 * edge) / across, (height() - 2 * edge) / down);
    return std::max(smallestDpi, static_cast<int>(std::floor(dpi)));
}

void PageView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPoint corner((width() - page_.width()) / 2, (height() - page_.height()) / 2);
    painter.drawImage(corner, page_);
}

void PageView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    emit resized();
}
