#!/usr/bin/env bash
# The package as a user gets it: builds build/laurex_<version>_amd64.deb, unpacks it
# into a temporary root, checks its menu entries, metainfo and lintian's verdict, and
# starts the unpacked programs the way their menu entries do, on a new home folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
started=$SECONDS

"$root/scripts/package.sh" >/dev/null
deb=$(ls "$build"/laurex_*_amd64.deb)
work=$(mktemp -d)
pid=
cleanup() {
  [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package test: $*" >&2; exit 1; }

dpkg -x "$deb" "$work/root"
usr=$work/root/usr
desktop-file-validate "$usr"/share/applications/*.desktop
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null
verdict=0
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || verdict=$?
grep -v 'running with root privileges' "$work/lintian.txt" || true
[ "$verdict" -eq 0 ] || fail "lintian reports errors"

# The editor tries designs in its helper before drawing them; found from bin/.
[ -x "$usr/libexec/laurex/laurex-draw-check" ] || fail "no laurex-draw-check in usr/libexec/laurex"
# PDF pages are read and written by a module loaded on the first PDF, from there too:
# the helper, drawing a PDF, finds and loads it.
[ -f "$usr/libexec/laurex/laurex-pdf.so" ] || fail "no laurex-pdf.so in usr/libexec/laurex"
QT_QPA_PLATFORM=offscreen "$usr/libexec/laurex/laurex-draw-check" pdf <"$root/fuzz/corpus/pdf/frame.pdf" ||
  fail "the installed helper cannot draw a PDF"

for program in laurex notes archiwizator; do
  "$usr/bin/$program" --help | grep -q "^Użycie: $program" || fail "$program --help"
  "$usr/bin/$program" --version | grep -q "^$program [0-9]" || fail "$program --version"
done

# Runs a menu entry's command line from the unpacked root, headless, with HOME in the
# work folder; the entry's quoting is kept, as a desktop launcher keeps it.
start_entry() {
  local entry=$1 log=$2 line
  line=$(sed -n 's/^Exec=//p' "$usr/share/applications/$entry")
  (cd "$work" && export HOME=$work/home QT_QPA_PLATFORM=offscreen && eval "exec $usr/bin/$line" >"$log" 2>&1) &
  pid=$!
}

# Waits for a file the running program writes, then ends the program politely.
expect_running_until() {
  local file=$1 log=$2
  for _ in $(seq 100); do
    [ -s "$file" ] && break
    kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "ended before writing $file"; }
    sleep 0.1
  done
  [ -s "$file" ] || { cat "$log" >&2; fail "$file not written"; }
  kill -0 "$pid" 2>/dev/null || { cat "$log" >&2; fail "ended at start-up"; }
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  pid=
  [ "$status" -eq 143 ] || { cat "$log" >&2; fail "ended with status $status instead of on the signal"; }
}

folder=$work/home/Laurex
mkdir -p "$work/home"
start_entry example.laurex.edytor.desktop "$work/laurex.log"
expect_running_until "$folder/archiwizator_config.dat" "$work/laurex.log"
for sub in Admini Dyplomy Notatki Terminarz Wzory FONT; do
  [ -d "$folder/$sub" ] || fail "no $sub in the new program folder"
done
diff -r "$usr/share/laurex/Wzory" "$folder/Wzory" || fail "the templates differ from the shipped ones"
[ "$(stat -c %s "$folder/archiwizator_config.dat")" -eq 10452 ] || fail "archiver configuration size"
# The last slot holds the program folder alone.
[ "$(tail -c 201 "$folder/archiwizator_config.dat" | tr -d '\0' | tail -c +2)" = "$folder" ] ||
  fail "archiver configuration does not name $folder"

start_entry example.laurex.notatnik.desktop "$work/notes.log"
expect_running_until "$folder/Notatki/nazwy_tematow.dat" "$work/notes.log"

echo "package test passed in $((SECONDS - started)) s: $(basename "$deb")"
