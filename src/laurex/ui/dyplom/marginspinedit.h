#pragma once

#include <QAbstractSpinBox>

#include <cstdint>

// A whole-number field with up/down arrows and no bounds but those of a 32-bit
// number. It takes typed digits and a sign and refuses any other key, so a stray
// letter never moves a block to 0; Ctrl+Z undoes what was typed.
class MarginSpinEdit final : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit MarginSpinEdit(QWidget* parent = nullptr);

    // The text read as a whole number; an empty text or a lone sign reads as 0.
    std::int32_t value() const;
    void setValue(std::int32_t value);

    void stepBy(int steps) override;
    QValidator::State validate(QString& input, int& pos) const override;
    void fixup(QString& input) const override;

protected:
    StepEnabled stepEnabled() const override;
};
