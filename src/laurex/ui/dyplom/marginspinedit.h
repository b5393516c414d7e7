#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// A whole-number field with up/down arrows and no bounds. Its value is its text
// read as a whole number; any other text reads as 0. Without typing allowed it
// changes only by the arrows and the Up/Down keys.
class MarginSpinEdit final : public QAbstractSpinBox {
    Q_OBJECT
public:
    MarginSpinEdit(bool typingAllowed, QWidget* parent = nullptr);

    std::int32_t value() const;
    void setValue(std::int32_t value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;
};
