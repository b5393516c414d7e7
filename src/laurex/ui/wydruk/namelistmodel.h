/*
 * Declares a read-only table model that owns its list and answers every view request from that one
 * copy.
 */
#pragma once

#include "laurex/model/classlist/namelist.h"

#include <QAbstractTableModel>

// A class list as a table: its columns, one row per diploma.
class NameListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // References from list() see the new contents afterwards, so row and column numbers taken
    // earlier may no longer fit.
    void setList(NameList list);
    const NameList& list() const { return list_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    NameList list_;
};
