/*
 * The number lives only as the line edit's text: value() parses it on each call and setValue()
 * writes it back, so a step is a read, an addition and a write.
 */
#include "laurex/ui/dyplom/marginspinedit.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

MarginSpinEdit::MarginSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setValue(0);
}

std::int32_t MarginSpinEdit::value() const {
    bool ok = false;
    const int parsed = text().trimmed().toInt(&ok, 10);
    return ok ? parsed : 0;
}

void MarginSpinEdit::setValue(std::int32_t value) {
    const QString text = QString::number(value);
    // Setting equal text again would still move the cursor and clear the field's undo history.
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void MarginSpinEdit::stepBy(int steps) {
    // Added in 64 bits, so 2147483647 plus 1 is clamped back to 2147483647 instead of overflowing.
    const long long next = static_cast<long long>(value()) + steps;
    const long long clamped =
        std::clamp<long long>(next, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    setValue(static_cast<std::int32_t>(clamped));
    lineEdit()->selectAll();
}

// A sign and digits only, within a 32-bit number; on the way there an empty
// field or a lone sign stands too.
QValidator::State MarginSpinEdit::validate(QString& input, int&) const {
    const qsizetype digitsFrom = input.startsWith(u'-') || input.startsWith(u'+') ? 1 : 0;
    for (qsizetype i = digitsFrom; i < input.size(); ++i)
        if (input[i] < u'0' || input[i] > u'9')
            return QValidator::Invalid;
    // Acceptable, not Intermediate: the spin box then has nothing to correct when the field is
    // left like this.
    if (input.size() == digitsFrom)
        return QValidator::Acceptable;
    // Digits alone can still be too large: 2147483648 fails here.
    bool ok = false;
    input.toInt(&ok, 10);
    return ok ? QValidator::Acceptable : QValidator::Invalid;
}

void MarginSpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled MarginSpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }
