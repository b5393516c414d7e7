#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <vector>

// The rows of a class list, each as long as it was written. All values share one
// text, so a list takes memory in proportion to its file however ragged its rows
// are; a row is made into a QStringList only when asked for.
class NameRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = QStringList;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = QStringList;

        const_iterator(const NameRows* rows, std::size_t row) : rows_(rows), row_(row) {}
        QStringList operator*() const { return (*rows_)[row_]; }
        const_iterator& operator++() {
            ++row_;
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const NameRows* rows_;
        std::size_t row_;
    };

    NameRows() = default;
    NameRows(std::initializer_list<QStringList> rows);

    std::size_t size() const { return rowEnds_.size(); }
    bool empty() const { return rowEnds_.empty(); }
    void clear();
    void push_back(const QStringList& row);
    // Gives back memory the growth left over.
    void squeeze();

    QStringList operator[](std::size_t row) const;
    // The value, or nothing where the row ends before the column.
    QStringView value(std::size_t row, qsizetype column) const;
    // How many values the row was written with.
    qsizetype width(std::size_t row) const;

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    friend bool operator==(const NameRows& rows, const std::vector<QStringList>& other);

private:
    std::size_t firstValue(std::size_t row) const { return row == 0 ? 0 : rowEnds_[row - 1]; }

    QString text_;
    // Where each value ends in text_, and where each row ends in valueEnds_.
    std::vector<std::uint32_t> valueEnds_;
    std::vector<std::uint32_t> rowEnds_;
};
