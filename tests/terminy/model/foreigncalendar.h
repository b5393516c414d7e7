/*
 * Supplies a sample calendar text and a way to tell which properties differ between two versions
 * of a component. A caller reads the sample, changes an entry, writes it back and passes the old
 * and new component text to changedLines. The answer is a set of property names, so it can be
 * compared directly with the names a change is allowed to touch.
 */
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// A calendar as other programs write it: zones, UTC and floating times, whole days,
// folded Polish text and escapes, an event with an alarm and its own properties, a
// weekly rule, a journal, and a second calendar in the same file.
inline QByteArray foreignCalendar(bool crlf = true) {
    QByteArray text(
        "BEGIN:VCALENDAR\n"
        "VERSION:2.0\n"
        "PRODID:-//Szkoła//python-icalendar//PL\n"
        "X-WR-CALNAME:Szkoła\n"
        "BEGIN:VTIMEZONE\nTZID:Europe/Warsaw\nBEGIN:STANDARD\nDTSTART:19701025T030000\n"
        "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\nTZNAME:CET\nTZOFFSETFROM:+0200\nTZOFFSETTO:+0100\nEND:STANDARD\n"
        "BEGIN:DAYLIGHT\nDTSTART:19700329T020000\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\nTZNAME:CEST\n"
        "TZOFFSETFROM:+0100\nTZOFFSETTO:+0200\nEND:DAYLIGHT\nEND:VTIMEZONE\n"
        "BEGIN:VTODO\n"
        "SUMMARY:Oceny semestralne\n"
        "DTSTAMP:20250301T080000Z\n"
        "UID:t-strefa@szkola\n"
        "DUE;TZID=Europe/Warsaw:20250310T100000\n"
        "CATEGORIES:Szkoła,Dyplomy\n"
        "X-SZKOLA-KLASA:3b\n"
        "END:VTODO\n"
        "BEGIN:VTODO\n"
        "SUMMARY:Zebranie online\n"
        "DTSTAMP:20250301T080000Z\n"
        "UID:t-utc@szkola\n"
        "DUE:20250311T150000Z\n"
        "PRIORITY:1\n"
        "END:VTODO\n"
        "BEGIN:VTODO\n"
        "SUMMARY:Dzień Nauczyciela\n"
        "DTSTAMP:20250301T080000Z\n"
        "UID:t-dzien@szkola\n"
        "DUE;VALUE=DATE:20251014\n"
        "STATUS:NEEDS-ACTION\n"
        "END:VTODO\n"
        "BEGIN:VTODO\n"
        "SUMMARY:Długi opis z polskimi znakami: zażółć gęślą jaźń\\, Łódź\\; ćwicz\n"
        " enia na jutro\n"
        "DTSTAMP:20250301T080000Z\n"
        "UID:t-zawiniety@szkola\n"
        "DUE:20250312T080000\n"
        "DESCRIPTION:wiersz pierwszy\\nwiersz drugi\n"
        "END:VTODO\n"
        "BEGIN:VEVENT\n"
        "SUMMARY:Rada pedagogiczna\n"
        "DTSTART;TZID=Europe/Warsaw:20250313T140000\n"
        "DTEND;TZID=Europe/Warsaw:20250313T160000\n"
        "DTSTAMP:20250301T080000Z\n"
        "UID:e-rada@szkola\n"
        "DESCRIPTION:Klasyfikacja śródroczna\n"
        "LOCATION:Sala 12\n"
        "X-MICROSOFT-CDO-BUSYSTATUS:BUSY\n"
        "BEGIN:VALARM\nACTION:DISPLAY\nDESCRIPTION:Rada\nTRIGGER:-PT15M\nEND:VALARM\n"
        "END:VEVENT\n"
        "BEGIN:VEVENT\n"
        "SUMMARY:Koło matematyczne\n"
        "DTSTART;TZID=Europe/Warsaw:20250303T150000\n"
        "DTEND;TZID=Europe/Warsaw:20250303T160000\n"
        "RRULE:FREQ=WEEKLY;BYDAY=MO\n"
        "DTSTAMP:20250301T080000Z\n"
        "UID:e-kolo@szkola\n"
        "END:VEVENT\n"
        "BEGIN:VJOURNAL\nUID:j-1@szkola\nDTSTAMP:20250301T080000Z\nSUMMARY:Notatka\nEND:VJOURNAL\n"
        "END:VCALENDAR\n"
        "BEGIN:VCALENDAR\n"
        "VERSION:2.0\n"
        "PRODID:-//Drugi program//PL\n"
        "BEGIN:VTODO\n"
        "UID:drugi-1@szkola\n"
        "DTSTAMP:20250301T080000Z\n"
        "SUMMARY:Z drugiego kalendarza\n"
        "DUE:20250314T090000\n"
        "END:VTODO\n"
        "END:VCALENDAR\n");
    // The literals hold LF alone, so one replacement gives clean CRLF ends, also before the space
    // that continues a folded line.
    return crlf ? text.replace("\n", "\r\n") : text;
}

// The unfolded lines that are in one text and not in the other, by their names.
inline QSet<QByteArray> changedLines(const QByteArray& before, const QByteArray& after) {
    const auto lines = [](QByteArray text) {
        // The order matters: with CRLF turned to LF first, a fold is just a line feed and a space.
        // Removing folds first would leave a stray carriage return inside the joined line.
        text.replace("\r\n", "\n").replace("\n ", "");
        // A set, so neither the order of lines nor a repeated line counts as a difference.
        QSet<QByteArray> out;
        for (const QByteArray& line : text.split('\n'))
            out.insert(line);
        return out;
    };
    const QSet<QByteArray> was = lines(before);
    const QSet<QByteArray> now = lines(after);
    QSet<QByteArray> names;
    // Lines only in the old text together with lines only in the new one. For a task moved by an
    // hour these are two DUE lines, the old and the new.
    for (const QByteArray& line : (was - now) + (now - was)) {
        // The name ends at the first semicolon or colon, so
        // "DUE;TZID=Europe/Warsaw:20250310T100000" gives DUE. A line with neither is taken whole.
        qsizetype end = 0;
        while (end < line.size() && line[end] != ';' && line[end] != ':')
            ++end;
        names.insert(line.left(end));
    }
    return names;
}
