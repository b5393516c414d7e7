#include "laurex/ui/dyplom/marginspinedit.h"

#include <QLineEdit>

#include <algorithm>
#include <limits>

MarginSpinEdit::MarginSpinEdit(bool typingAllowed, QWidget* parent) : QAbstractSpinBox(parent) {
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    lineEdit()->setReadOnly(!typingAllowed);
    setValue(0);
}

std::int32_t MarginSpinEdit::value() const {
    bool ok = false;
    const int parsed = text().trimmed().toInt(&ok, 10);
    return ok ? parsed : 0;
}

void MarginSpinEdit::setValue(std::int32_t value) {
    const QString text = QString::number(value);
    if (lineEdit()->text() != text)
        lineEdit()->setText(text);
}

void MarginSpinEdit::stepBy(int steps) {
    const long long next = static_cast<long long>(value()) + steps;
    const long long clamped =
        std::clamp<long long>(next, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    setValue(static_cast<std::int32_t>(clamped));
    lineEdit()->selectAll();
}

// Any text may stand in the field; what is no whole number simply reads as 0.
QValidator::State MarginSpinEdit::validate(QString&, int&) const { return QValidator::Acceptable; }

void MarginSpinEdit::fixup(QString&) const {}

QAbstractSpinBox::StepEnabled MarginSpinEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }
