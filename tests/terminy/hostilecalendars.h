#pragma once

#include <QByteArray>

#include <vector>

// Calendars made to cost their reader as much as a file under the size cap can, each
// with one ordinary task, "Znacznik", due on 15 December 2026 at 10:00, that must still
// show. Shared by the window's tests and the benchmark.
namespace hostilecalendars {

struct Case {
    const char* name;
    QByteArray bytes;
};

inline QByteArray calendar(const QByteArray& components) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:x\r\n" + components + "END:VCALENDAR\r\n";
}

inline QByteArray marker() {
    return "BEGIN:VTODO\r\nUID:znacznik\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Znacznik\r\n"
           "DUE:20261215T100000\r\nEND:VTODO\r\n";
}

// A zone whose standard time, `offset` from UTC, follows `rule`, with an event at 08:00
// on 15 December in it.
inline QByteArray zoned(const QByteArray& tzid, const QByteArray& rule, const QByteArray& offset = "+0100") {
    return "BEGIN:VTIMEZONE\r\nTZID:" + tzid + "\r\nBEGIN:STANDARD\r\nDTSTART:19701025T030000\r\nRRULE:" + rule +
           "\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:" + offset +
           "\r\nEND:STANDARD\r\n"
           "BEGIN:DAYLIGHT\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
           "TZOFFSETFROM:+0100\r\nTZOFFSETTO:+0200\r\nEND:DAYLIGHT\r\nEND:VTIMEZONE\r\n"
           "BEGIN:VEVENT\r\nUID:w-strefie\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:W strefie\r\n"
           "DTSTART;TZID=" +
           tzid + ":20261215T080000\r\nEND:VEVENT\r\n";
}

// One content line of `bytes` letters, folded every 74 bytes as writers do.
inline QByteArray foldedLine(const QByteArray& name, qsizetype bytes) {
    QByteArray out = name + ':';
    out.reserve(bytes + bytes / 74 * 3 + 64);
    for (qsizetype written = 0; written < bytes; written += 74)
        out += (written > 0 ? QByteArray("\r\n ") : QByteArray()) +
               QByteArray(std::min<qsizetype>(74, bytes - written), 'a');
    return out + "\r\n";
}

inline std::vector<Case> all() {
    std::vector<Case> cases;
    cases.push_back({"strefa, której reguła nigdy nie pasuje",
                     calendar(zoned("Europe/Warsaw", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30") + marker())});
    for (const char* rule : {"FREQ=SECONDLY", "FREQ=MINUTELY", "FREQ=HOURLY"})
        cases.push_back({rule, calendar(zoned("Europe/Warsaw", rule) + marker())});
    cases.push_back(
        {"wiersz 15 MB", calendar("BEGIN:VTODO\r\nUID:dlugi\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Długi\r\n"
                                  "DUE:20261216T100000\r\n" +
                                  foldedLine("DESCRIPTION", 15 * 1000 * 1000) + "END:VTODO\r\n" + marker())});
    QByteArray exdates;
    for (int i = 0; i < 100000; ++i)
        exdates +=
            "EXDATE:" + QByteArray::number(20270101 + i % 28 + i / 28 % 12 * 100 + i / 336 * 10000) + "T080000\r\n";
    cases.push_back({"100 000 EXDATE",
                     calendar("BEGIN:VTODO\r\nUID:codziennie\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Codziennie\r\n"
                              "DUE:20260101T080000\r\nRRULE:FREQ=DAILY\r\n" +
                              exdates + "END:VTODO\r\n" + marker())});
    QByteArray rules;
    for (int i = 0; i < 5000; ++i)
        rules += "BEGIN:VTODO\r\nUID:r" + QByteArray::number(i) +
                 "\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Reguła\r\nDUE:20260101T070000\r\n"
                 "RRULE:FREQ=DAILY\r\nEND:VTODO\r\n";
    cases.push_back({"5000 reguł", calendar(rules + marker())});
    return cases;
}

}  // namespace hostilecalendars
