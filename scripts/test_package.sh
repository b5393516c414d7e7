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

"$usr/bin/laurex" a.dyp b.dyp 2>"$work/two.txt" && fail "laurex took two diplomas"
grep -q "jeden dyplom naraz" "$work/two.txt" || fail "laurex with two diplomas: $(cat "$work/two.txt")"

# A diploma file is of the editor's own type, and the editor's menu entry opens it:
# the databases a desktop builds from the installed files, over the unpacked root.
update-mime-database "$usr/share/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log" >&2; fail "update-mime-database"; }
update-desktop-database "$usr/share/applications"
diploma="$work/Dyplom dla Ani.dyp"
head -c 1064 /dev/zero >"$diploma"
xdg() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
    XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_DIRS="$usr/share:/usr/share" xdg-mime "$@"
}
type=$(xdg query filetype "$diploma")
[ "$type" = application/x-laurex-dyplom ] || fail "a .dyp file is of type $type"
opener=$(xdg query default application/x-laurex-dyplom)
[ "$opener" = example.laurex.edytor.desktop ] || fail "a .dyp file opens with '$opener'"

# Runs a menu entry's command line from the unpacked root, headless, with HOME in the
# work folder; the entry's quoting is kept, as a desktop launcher keeps it, and %f
# becomes the file given, if any, as a file manager's double-click puts it.
start_entry() {
  local entry=$1 log=$2 file=${3:-} line quoted=
  line=$(sed -n 's/^Exec=//p' "$usr/share/applications/$entry")
  [ -z "$file" ] || quoted=$(printf '%q' "$file")
  line=${line//%f/$quoted}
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

# Double-clicked, a diploma opens in the editor, which stays on its program folder.
rm "$folder/archiwizator_config.dat"
start_entry example.laurex.edytor.desktop "$work/laurex-file.log" "$diploma"
expect_running_until "$folder/archiwizator_config.dat" "$work/laurex-file.log"
[ ! -e "$work/archiwizator_config.dat" ] || fail "the editor took the diploma's folder as its program folder"

start_entry example.laurex.notatnik.desktop "$work/notes.log"
expect_running_until "$folder/Notatki/nazwy_tematow.dat" "$work/notes.log"

echo "package test passed in $((SECONDS - started)) s: $(basename "$deb")"
