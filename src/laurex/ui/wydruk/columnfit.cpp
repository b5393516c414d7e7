/*
 * Shares a table's width among its columns: name columns get the full width they want, and the
 * others shrink when the rest is too narrow. The viewport's resize events trigger a new fit; after
 * other changes, such as new data, fit has to be called. The table owns this object as its QObject
 * parent.
 */
#include "laurex/ui/wydruk/columnfit.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <vector>

ColumnFit::ColumnFit(QTableView& table, std::function<QList<int>()> names)
    : QObject(&table), table_(table), names_(std::move(names)) {
    table_.horizontalHeader()->setStretchLastSection(false);
    table_.viewport()->installEventFilter(this);
}

void ColumnFit::fit() {
    QHeaderView& header = *table_.horizontalHeader();
    const int columns = table_.model()->columnCount();
    // The view's own measure of a column's cells (QTableView hides it).
    const QAbstractItemView& cells = table_;
    std::vector<int> wanted(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        wanted[c] = std::max(cells.sizeHintForColumn(c), header.sectionSizeHint(c));

    std::vector<bool> isName(static_cast<std::size_t>(columns), false);
    int left = table_.viewport()->width();
    for (const int c : names_()) {
        // Skipping a repeated index keeps its width from being subtracted twice.
        if (c < 0 || c >= columns || isName[c])
            continue;
        isName[c] = true;
        left -= wanted[c];
    }
    long long others = 0;
    for (int c = 0; c < columns; ++c)
        if (!isName[c])
            others += wanted[c];
    for (int c = 0; c < columns; ++c) {
        // Example: in 300 pixels a name wanting 120 leaves 180; others wanting 100 and 140 get 100
        // * 180 / 240 = 75 and 105.
        int width = wanted[c];
        // The other columns shrink in proportion to what they want.
        if (!isName[c] && others > left)
            width = std::max(header.minimumSectionSize(), static_cast<int>(wanted[c] * std::max(left, 0) / others));
        header.resizeSection(c, width);
    }
}

bool ColumnFit::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Resize)
        fit();
    return false;
}
