#!/usr/bin/env bash
# Calendars the scheduler writes, read by other programs: python-icalendar must find
# every task and event, todoman must list every task. Both come from Debian
# (scripts/deps.sh installs them); their absence fails the test.
set -euo pipefail
writer=$1
python=/usr/bin/python3
todoman=/usr/bin/todoman
if ! "$python" -c 'import icalendar' 2>/dev/null; then
  echo "FAILED: $python cannot import icalendar; install python3-icalendar (scripts/deps.sh)" >&2
  exit 1
fi
if [ ! -x "$todoman" ]; then
  echo "FAILED: $todoman is missing; install todoman (scripts/deps.sh)" >&2
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/written"
"$writer" "$work/written" > "$work/expected.txt"

# python-icalendar: every component with its summary, every time decodable.
"$python" - "$work/written" "$work/expected.txt" <<'PY'
import collections, os, sys
import icalendar
folder, expected_path = sys.argv[1], sys.argv[2]
expected = collections.Counter(tuple(line.rstrip("\n").split("\x1f")) for line in open(expected_path, encoding="utf-8"))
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
if found != expected:
    print("python-icalendar read other components than were written", file=sys.stderr)
    print("missing:", expected - found, file=sys.stderr)
    print("extra:", found - expected, file=sys.stderr)
    sys.exit(1)
print(f"python-icalendar: {sum(found.values())} components read as written")
PY

# todoman: one list per file, every task listed whatever its state. It takes one
# calendar per file, so a file holding two (as another program wrote it, and kept
# so) is python-icalendar's to check.
for file in "$work/written"/*.ics; do
  [ "$(grep -c '^BEGIN:VCALENDAR' "$file")" -eq 1 ] || continue
  list="$work/lists/$(basename "$file" .ics)"
  mkdir -p "$list"
  cp "$file" "$list/"
done
cat > "$work/config.py" <<CFG
path = "$work/lists/*"
date_format = "%Y-%m-%d"
time_format = "%H:%M"
cache_path = "$work/cache.sqlite3"
CFG
"$todoman" --config "$work/config.py" --porcelain list --status ANY > "$work/todoman.json"
"$python" - "$work/todoman.json" "$work/expected.txt" <<'PY'
import collections, json, sys
listed = collections.Counter(task["summary"] for task in json.load(open(sys.argv[1], encoding="utf-8")))
rows = [line.rstrip("\n").split("\x1f") for line in open(sys.argv[2], encoding="utf-8")]
expected = collections.Counter(summary for name, kind, summary in rows
                               if kind == "VTODO" and name != "dwa-kalendarze.ics")
if listed != expected:
    print("todoman listed other tasks than were written", file=sys.stderr)
    print("missing:", expected - listed, file=sys.stderr)
    print("extra:", listed - expected, file=sys.stderr)
    sys.exit(1)
print(f"todoman: {sum(listed.values())} tasks listed as written")
PY
