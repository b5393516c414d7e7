#pragma once

#include <QString>

#include <cstdint>

namespace topicnumber {

// The counter as a topic number: at least three digits, "000", "001", ... "1000".
QString fromCounter(std::int32_t counter);

// The number that names an entry's note file: the digits before the first space.
// Empty when the entry does not start with a number.
QString ofEntry(const QString& entry);

}  // namespace topicnumber
