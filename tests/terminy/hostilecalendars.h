#pragma once

#include <QByteArray>
#include <QDateTime>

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

// One content line of `bytes` bytes, folded after every letter: the most folds a line
// of that size can hold.
inline QByteArray foldedLine(const QByteArray& name, qsizetype bytes) {
    QByteArray out = name + ":a";
    out.reserve(bytes + 64);
    while (out.size() + 4 < bytes)
        out += "\r\n a";
    return out + "\r\n";
}

inline std::vector<Case> all() {
    std::vector<Case> cases;
    cases.push_back({"strefa, której reguła nigdy nie pasuje",
                     calendar(zoned("Europe/Warsaw", "FREQ=SECONDLY;BYMONTH=2;BYMONTHDAY=30") + marker())});
    for (const char* rule : {"FREQ=SECONDLY", "FREQ=MINUTELY", "FREQ=HOURLY"})
        cases.push_back({rule, calendar(zoned("Europe/Warsaw", rule) + marker())});
    // A text that long shown in the list, and another program's note that long kept.
    for (const char* name : {"SUMMARY", "DESCRIPTION"})
        cases.push_back({QByteArray(name) == "SUMMARY" ? "treść 15 MB" : "opis 15 MB",
                         calendar("BEGIN:VTODO\r\nUID:dlugi\r\nDTSTAMP:20261201T080000Z\r\n"
                                  "DUE:20261215T100000\r\n" +
                                  foldedLine(name, 15 * 1000 * 1000) + "END:VTODO\r\n" + marker())});
    // Every five minutes of the half year around the days shown, none an occurrence, in
    // the series' zone: each occurrence is looked up among them all.
    QByteArray exdates;
    const QDateTime first(QDate(2026, 9, 1), QTime(0, 1));
    for (int i = 0; i < 100000; ++i)
        exdates +=
            "EXDATE;TZID=Europe/Warsaw:" + first.addSecs(i * 300LL).toString("yyyyMMddTHHmmss").toLatin1() + "\r\n";
    cases.push_back({"100 000 EXDATE",
                     calendar(zoned("Europe/Warsaw", "FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU") +
                              "BEGIN:VTODO\r\nUID:codziennie\r\nDTSTAMP:20261201T080000Z\r\nSUMMARY:Codziennie\r\n"
                              "DUE;TZID=Europe/Warsaw:20260101T080000\r\nRRULE:FREQ=DAILY\r\n" +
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
