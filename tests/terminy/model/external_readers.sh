#!/usr/bin/env bash
# Calendars the scheduler writes, read by other programs: python-icalendar must find
# every task and event, todoman must list every task. Both come from Debian
# (scripts/deps.sh installs them); their absence fails the test.
set -euo pipefail
writer=$1
here=$(cd "$(dirname "$0")" && pwd)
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
"$python" "$here/external_readers.py" icalendar "$work/written" "$work/expected.txt"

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
"$python" "$here/external_readers.py" todoman "$work/todoman.json" "$work/expected.txt"
