#!/usr/bin/env bash
# CPU (user + system) and peak memory of a program's first second, against a
# minimal Qt 6 window; each run in a fresh program folder, the median of five.
# Usage: bench/startup_figures.sh [build folder]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
first_second() {
  local folder
  folder=$(mktemp -d)
  # timeout ends the run, so its status is always a failure.
  (cd "$folder" && /usr/bin/time -f '%U %S %M' timeout -s INT 1 "$@" 2>&1 >/dev/null | tail -n1) || true
  rm -rf "$folder"
}
for program in "$build/bin/minimal_window" "$build/bin/laurex" "$build/bin/notes"; do
  [ -x "$program" ] || continue
  for _ in 1 2 3 4 5; do first_second "$program"; done |
    awk '{print $1 + $2, $3}' | sort -n | sed -n 3p |
    awk -v name="$(basename "$program")" '{printf "%-16s %.2f s CPU  %.1f MiB\n", name, $1, $2 / 1024}'
done
