#pragma once

#include <QObject>

#include <functional>

class QTableView;

// Sizes a table's columns to their content, again whenever the table's size changes:
// the name columns get their whole width first, the others share what is left, and
// a scroll bar appears only when the names alone are wider than the table.
class ColumnFit final : public QObject {
public:
    // `names`: the columns that hold the names, most important first.
    ColumnFit(QTableView& table, std::function<QList<int>()> names);

    // After the rows or the name columns changed.
    void fit();

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QTableView& table_;
    std::function<QList<int>()> names_;
};
