/*
 * Answers a view's questions about counts, cells and headers from a list held by value, which is
 * replaced only as a whole.
 */
#include "laurex/ui/wydruk/namelistmodel.h"

void NameListModel::setList(NameList list) {
    // The reset brackets the swap, so views drop their old indexes and read the new counts.
    beginResetModel();
    list_ = std::move(list);
    endResetModel();
}

// A cell has no children in a flat table, hence 0.
int NameListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.rows.size());
}

int NameListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.columns.size());
}

QVariant NameListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    return list_.value(index.row(), index.column());
}

QVariant NameListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    return orientation == Qt::Horizontal ? QVariant(list_.columns.at(section)) : QVariant(section + 1);
}
