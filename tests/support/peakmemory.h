#pragma once

#include <QByteArray>
#include <QFile>

// AddressSanitizer keeps freed memory aside, so no peak means anything under it.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER
#endif
#endif

// Resident memory's high-water mark in KB, restarted by resetPeak().
inline long peakKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return 0;
}

inline bool resetPeak() {
    QFile clear("/proc/self/clear_refs");
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Why no peak can be measured in this run, or null when one can (the peak is then
// restarted).
inline const char* noPeakReason() {
#if defined(UNDER_ADDRESS_SANITIZER)
    return "AddressSanitizer keeps freed memory, so the peak says nothing here";
#else
    return resetPeak() ? nullptr : "/proc/self/clear_refs cannot be written, so no peak can be measured";
#endif
}
