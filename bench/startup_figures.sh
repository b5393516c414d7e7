#!/usr/bin/env bash
# CPU (user + system) and peak memory of each program's first second, against a
# minimal Qt 6 window; the median of RUNS runs (default 21), each in a fresh copy of
# a program folder laid out as a user's is, with the shipped templates.
# Usage: bench/startup_figures.sh [build folder]
set -euo pipefail
build=$(cd "${1:-$(dirname "$0")/../build}" && pwd)
runs=${RUNS:-21}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
measure=$build/bin/first_second
for needed in "$measure" "$build/share/laurex/Wzory"; do
  [ -e "$needed" ] || { echo "$needed is missing: build the suite first" >&2; exit 1; }
done
laid_out=$(mktemp -d)
trap 'rm -rf "$laid_out"' EXIT
mkdir -p "$laid_out"/{Admini,Dyplomy,Notatki,Terminarz,FONT}
cp -r "$build/share/laurex/Wzory" "$laid_out/"
first_second() {
  local folder
  folder=$(mktemp -d)
  cp -r "$laid_out/." "$folder"
  (cd "$folder" && "$measure" "$@" 2>/dev/null) || true
  rm -rf "$folder"
}
printf '%-14s %10s %10s %9s\n' program "CPU ms" "× minimal" "peak MiB"
baseline=
for name in minimal_window laurex notes terminy archiwizator; do
  program=$build/bin/$name
  [ -x "$program" ] || continue
  read -r cpu kib < <(for _ in $(seq "$runs"); do first_second "$program"; done | sort -n | sed -n "$(((runs + 1) / 2))p")
  baseline=${baseline:-$cpu}
  awk -v name="$name" -v cpu="$cpu" -v kib="$kib" -v base="$baseline" \
    'BEGIN {printf "%-14s %10.1f %10.2f %9.1f\n", name, cpu, cpu / base, kib / 1024}'
done
