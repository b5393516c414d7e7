#pragma once

#include <QByteArray>

// Calendars as other programs export them, each with the zones its times use.
namespace othercalendars {

inline QByteArray crlfText(const char* lines) { return QByteArray(lines).replace("\n", "\r\n"); }

// Outlook's zone, under its Windows name, with its own rules.
inline const QByteArray windowsZone = crlfText(
    "BEGIN:VTIMEZONE\nTZID:Central European Standard Time\n"
    "BEGIN:STANDARD\nDTSTART:16011028T030000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10\n"
    "TZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
    "BEGIN:DAYLIGHT\nDTSTART:16010325T020000\nRRULE:FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3\n"
    "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n");

inline const QByteArray warsawZone = crlfText(
    "BEGIN:VTIMEZONE\nTZID:Europe/Warsaw\nX-LIC-LOCATION:Europe/Warsaw\n"
    "BEGIN:DAYLIGHT\nTZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nTZNAME:CEST\nDTSTART:19700329T020000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nEND:DAYLIGHT\n"
    "BEGIN:STANDARD\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nTZNAME:CET\nDTSTART:19701025T030000\n"
    "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nEND:STANDARD\nEND:VTIMEZONE\n");

// As Outlook exports: Windows zone names, quoted, and a weekly meeting with an exception.
inline const QByteArray outlook =
    crlfText("BEGIN:VCALENDAR\nPRODID:-//Poczta biurowa//PL\nVERSION:2.0\nMETHOD:PUBLISH\n") + windowsZone +
    crlfText(
        "BEGIN:VEVENT\nCLASS:PUBLIC\nDTSTAMP:20261210T101500Z\n"
        "DTSTART;TZID=\"Central European Standard Time\":20270112T100000\n"
        "DTEND;TZID=\"Central European Standard Time\":20270112T113000\n"
        "SUMMARY;LANGUAGE=pl:Rada pedagogiczna\nUID:040000008200E00074C5B7101A82E008-rada\n"
        "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\nEND:VEVENT\n"
        "BEGIN:VEVENT\nDTSTAMP:20261210T101500Z\n"
        "DTSTART;TZID=\"Central European Standard Time\":20270615T100000\n"
        "RRULE:FREQ=WEEKLY;COUNT=4;BYDAY=TU\n"
        "EXDATE;TZID=\"Central European Standard Time\":20270622T100000\n"
        "SUMMARY;LANGUAGE=pl:Dyżur\nUID:040000008200E00074C5B7101A82E008-dyzur\nEND:VEVENT\n"
        "END:VCALENDAR\n");

// As Google Calendar exports: UTC times, the calendar's zone named, a repeat in that zone.
inline const QByteArray google =
    crlfText(
        "BEGIN:VCALENDAR\nPRODID:-//Kalendarz sieciowy//PL\nVERSION:2.0\nCALSCALE:GREGORIAN\n"
        "METHOD:PUBLISH\nX-WR-CALNAME:Szkoła\nX-WR-TIMEZONE:Europe/Warsaw\n") +
    warsawZone +
    crlfText(
        "BEGIN:VEVENT\nDTSTART:20270112T090000Z\nDTEND:20270112T100000Z\n"
        "DTSTAMP:20261210T101500Z\nUID:wywiadowka@kalendarz\nSUMMARY:Wywiadówka\n"
        "STATUS:CONFIRMED\nEND:VEVENT\n"
        "BEGIN:VEVENT\nDTSTART;TZID=Europe/Warsaw:20270614T100000\n"
        "DTEND;TZID=Europe/Warsaw:20270614T110000\nRRULE:FREQ=WEEKLY;BYDAY=MO\n"
        "DTSTAMP:20261210T101500Z\nUID:kolo@kalendarz\nSUMMARY:Koło\nEND:VEVENT\n"
        "BEGIN:VEVENT\nDTSTART;VALUE=DATE:20270112\nDTEND;VALUE=DATE:20270113\n"
        "DTSTAMP:20261210T101500Z\nUID:dzien@kalendarz\nSUMMARY:Dzień sportu\nEND:VEVENT\n"
        "END:VCALENDAR\n");

// As Thunderbird exports: a task with an alarm and an event, both in Europe/Warsaw.
inline const QByteArray thunderbird =
    crlfText("BEGIN:VCALENDAR\nPRODID:-//Poczta i kalendarz//PL\nVERSION:2.0\n") + warsawZone +
    crlfText(
        "BEGIN:VTODO\nCREATED:20261201T100000Z\nLAST-MODIFIED:20261201T100000Z\nDTSTAMP:20261201T100000Z\n"
        "UID:6f2c1d3e-oceny\nSUMMARY:Oceny\nSTATUS:NEEDS-ACTION\nDUE;TZID=Europe/Warsaw:20270112T100000\n"
        "X-MOZ-GENERATION:1\nBEGIN:VALARM\nACTION:DISPLAY\nTRIGGER;VALUE=DURATION:-PT15M\n"
        "DESCRIPTION:Oceny\nEND:VALARM\nEND:VTODO\n"
        "BEGIN:VEVENT\nCREATED:20261201T100000Z\nDTSTAMP:20261201T100000Z\nUID:7a8b-wycieczka\n"
        "SUMMARY:Wycieczka\nDTSTART;TZID=Europe/Warsaw:20270615T100000\n"
        "DTEND;TZID=Europe/Warsaw:20270615T180000\nEND:VEVENT\n"
        "END:VCALENDAR\n");

// A zone only named, as some programs write it: its Windows name stands for a known zone.
inline const QByteArray namedOnly = crlfText(
    "BEGIN:VCALENDAR\nPRODID:x\nVERSION:2.0\n"
    "BEGIN:VEVENT\nDTSTAMP:20261210T101500Z\nUID:nazwana\nSUMMARY:Tylko nazwa strefy\n"
    "DTSTART;TZID=Central European Standard Time:20270615T100000\nEND:VEVENT\nEND:VCALENDAR\n");

}  // namespace othercalendars
