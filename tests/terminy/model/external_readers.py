"""What python-icalendar reads, or todoman lists, against what the scheduler wrote.

external_readers.py icalendar FOLDER EXPECTED
external_readers.py todoman TODOMAN_JSON EXPECTED

EXPECTED holds one line per component written: file, VTODO or VEVENT, summary, split
by 0x1F.
"""
import collections
import json
import os
import sys

import icalendar


def compare(reader, found, expected, what):
    if found != expected:
        print(f"{reader} read other {what} than were written", file=sys.stderr)
        print("missing:", expected - found, file=sys.stderr)
        print("extra:", found - expected, file=sys.stderr)
        sys.exit(1)
    print(f"{reader}: {sum(found.values())} {what} read as written")


def read_icalendar(folder, rows):
    found = collections.Counter()
    for name in sorted(os.listdir(folder)):
        data = open(os.path.join(folder, name), "rb").read()
        for calendar in icalendar.Calendar.from_ical(data, multiple=True):
            for component in calendar.walk():
                if component.name not in ("VTODO", "VEVENT"):
                    continue
                for key in ("DTSTART", "DUE", "DTEND", "COMPLETED", "RECURRENCE-ID", "DTSTAMP"):
                    if key in component:
                        component.decoded(key)
                found[(name, component.name, str(component.get("SUMMARY", "")))] += 1
    compare("python-icalendar", found, collections.Counter(map(tuple, rows)), "components")


def read_todoman(listing, rows):
    listed = collections.Counter(task["summary"] for task in json.load(open(listing, encoding="utf-8")))
    # todoman takes one calendar per file; the file of two is python-icalendar's to check.
    expected = collections.Counter(summary for name, kind, summary in rows
                                   if kind == "VTODO" and name != "dwa-kalendarze.ics")
    compare("todoman", listed, expected, "tasks")


if __name__ == "__main__":
    mode, source, expected_path = sys.argv[1:4]
    rows = [line.rstrip("\n").split("\x1f") for line in open(expected_path, encoding="utf-8")]
    (read_icalendar if mode == "icalendar" else read_todoman)(source, rows)
