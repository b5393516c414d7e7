#pragma once

#include <QByteArray>

// The bytes of a fixed text field as a test expects them: length byte, the text,
// zeros up to the capacity. Built by hand, not by the code under test.
inline QByteArray shortStringBytes(const QByteArray& text, int capacity) {
    QByteArray field(capacity + 1, '\0');
    field[0] = static_cast<char>(text.size());
    field.replace(1, text.size(), text);
    return field;
}
