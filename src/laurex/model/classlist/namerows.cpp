#include "laurex/model/classlist/namerows.h"

NameRows::NameRows(std::initializer_list<QStringList> rows) {
    for (const QStringList& row : rows)
        push_back(row);
}

void NameRows::clear() { *this = NameRows(); }

void NameRows::push_back(const QStringList& row) {
    for (const QString& value : row) {
        text_ += value;
        valueEnds_.push_back(static_cast<std::uint32_t>(text_.size()));
    }
    rowEnds_.push_back(static_cast<std::uint32_t>(valueEnds_.size()));
}

void NameRows::squeeze() {
    text_.squeeze();
    valueEnds_.shrink_to_fit();
    rowEnds_.shrink_to_fit();
}

QStringList NameRows::operator[](std::size_t row) const {
    QStringList out;
    const qsizetype count = width(row);
    out.reserve(count);
    for (qsizetype column = 0; column < count; ++column)
        out.append(value(row, column).toString());
    return out;
}

QStringView NameRows::value(std::size_t row, qsizetype column) const {
    if (column < 0 || column >= width(row))
        return {};
    const std::size_t index = firstValue(row) + static_cast<std::size_t>(column);
    const std::uint32_t from = index == 0 ? 0 : valueEnds_[index - 1];
    return QStringView(text_).sliced(from, valueEnds_[index] - from);
}

qsizetype NameRows::width(std::size_t row) const { return static_cast<qsizetype>(rowEnds_.at(row) - firstValue(row)); }

bool operator==(const NameRows& rows, const std::vector<QStringList>& other) {
    if (rows.size() != other.size())
        return false;
    for (std::size_t row = 0; row < rows.size(); ++row)
        if (rows[row] != other[row])
            return false;
    return true;
}
