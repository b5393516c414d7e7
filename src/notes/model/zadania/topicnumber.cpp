/*
 * Turns counters into topic numbers and finds the number again at the head of an entry.
 */
#include "notes/model/zadania/topicnumber.h"

namespace topicnumber {

QString fromCounter(std::int32_t counter) { return QString::number(counter).rightJustified(3, QLatin1Char('0')); }

QString ofEntry(const QString& entry) {
    const QString head = entry.section(QLatin1Char(' '), 0, 0);
    if (head.isEmpty())
        return {};
    // Compared by range, because QChar::isDigit would also accept digits of other scripts.
    for (const QChar ch : head)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return {};
    return head;
}

}  // namespace topicnumber
