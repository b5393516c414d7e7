# The desktop suite's runner and helpers, sourced by scripts/test_desktop.sh.
#
# A case is a function case_<name> in a tests/desktop/*_cases.sh file. It runs in a
# subshell with `set -euo pipefail`, in a fresh program folder that is the current
# directory ($folder), and fails on the first failing command or `fail`. Programs it
# starts with start_program are killed when it ends.
#
# A command that starts another program: put a fake_program in the program folder
# and wait_file for its .ran file, or, where the real program is built beside ours
# (and so found first), wait_window any TITLE for its window and add its pid
# (`xdotool getwindowpid`) to case_pids.

# Seconds any one wait may take before the case fails.
wait_limit=${DESKTOP_WAIT_LIMIT:-30}

fail() {
  echo "    $*" >&2
  exit 1
}

# skip REASON: ends the case as skipped; the summary says so loudly.
skip() {
  echo "    SKIPPED: $*" >&2
  exit 77
}

# The sub-folders of an installed program folder and the shipped templates.
installed_folder() {
  cp -r "$work/installed/." .
}

# start_program NAME [ARG...]: the built program (from $programs when set) started
# in the program folder; its pid goes to $started.
start_program() {
  "${programs:-$build/bin}/$1" "${@:2}" >>"$case_log" 2>&1 &
  started=$!
  case_pids+=("$started")
}

# fake_program PATH: a stand-in that writes where and how it was started (working
# folder, then one argument a line) to PATH.ran.
fake_program() {
  printf '#!/bin/sh\n{ pwd; for a in "$@"; do printf "%%s\\n" "$a"; done; } > "$0.ran"\n' >"$1"
  chmod +x "$1"
}

# windows_of PID: "id<TAB>title" of every shown window of the process; of every
# shown window at all when PID is "any".
windows_of() {
  local id
  local -a which=(--pid "$1")
  [ "$1" = any ] && which=(--name '')
  for id in $(xdotool search --onlyvisible "${which[@]}" 2>/dev/null || true); do
    printf '%s\t%s\n' "$id" "$(xdotool getwindowname "$id" 2>/dev/null || true)"
  done
}

# wait_window PID TITLE [OTHER_ID...]: prints the id of a shown window of the
# process titled exactly TITLE, other than the ids given. Titles are compared here:
# xdotool's own matching is unreliable with Polish letters.
wait_window() {
  local pid=$1 title=$2 deadline=$((SECONDS + wait_limit)) id name
  shift 2
  while ((SECONDS < deadline)); do
    while IFS=$'\t' read -r id name; do
      [ "$name" = "$title" ] && [[ " $* " != *" $id "* ]] && { echo "$id"; return 0; }
    done < <(windows_of "$pid")
    [ "$pid" = any ] || kill -0 "$pid" 2>/dev/null || fail "the program ended while waiting for the window „$title”"
    sleep 0.1
  done
  fail "no window titled „$title”; shown: $(windows_of "$pid" | cut -f2 | sed 's/.*/„&”/' | paste -sd' ')"
}

# window_size WIN: "WIDTHxHEIGHT"
window_size() {
  xdotool getwindowgeometry --shell "$1" | sed -n 's/^WIDTH=//p; s/^HEIGHT=//p' | paste -sd x
}

# wait_gone WIN: until the window is no longer shown.
wait_gone() {
  local deadline=$((SECONDS + wait_limit))
  while xdotool search --onlyvisible --name '' 2>/dev/null | grep -qx "$1"; do
    ((SECONDS < deadline)) || fail "window $1 is still shown"
    sleep 0.1
  done
}

# wait_file PATH: until the file exists.
wait_file() {
  local deadline=$((SECONDS + wait_limit))
  until [ -e "$1" ]; do
    ((SECONDS < deadline)) || fail "no file $1"
    sleep 0.1
  done
}

# wait_exit PID: until the process has ended; its exit code goes to $exit_code.
wait_exit() {
  local deadline=$((SECONDS + wait_limit)) state
  while state=$(ps -o stat= -p "$1") && [[ $state != Z* ]]; do
    ((SECONDS < deadline)) || fail "the program did not end"
    sleep 0.1
  done
  exit_code=0
  wait "$1" 2>/dev/null || exit_code=$?
}

# click WIN X Y [COUNT]: the left button at a point of the window, raised first as a
# user would bring it forward (there is no window manager).
click() {
  timeout "$wait_limit" xdotool windowraise "$1" mousemove --sync --window "$1" "$2" "$3" click --repeat "${4:-1}" --delay 150 1
}

# keys WIN KEY...: keys typed into the window, given the keyboard focus first.
keys() {
  timeout "$wait_limit" xdotool windowraise "$1" windowfocus --sync "$1" key --delay 100 "${@:2}"
}

# type_text WIN TEXT: ASCII text typed into the window's focused control.
type_text() {
  timeout "$wait_limit" xdotool windowraise "$1" windowfocus --sync "$1" type --delay 30 "$2"
}

# expect_equal ACTUAL EXPECTED WHAT
expect_equal() {
  [ "$1" = "$2" ] || fail "$3: „$1”, expected „$2”"
}

# expect_bytes FILE OFFSET PRINTF_FORMAT: the file holds these bytes at the offset.
expect_bytes() {
  local expected actual
  expected=$(printf "$3" | od -An -tx1 -v)
  actual=$(od -An -tx1 -v -j "$2" -N "$(printf "$3" | wc -c)" "$1")
  [ "$actual" = "$expected" ] || fail "$1 at $2:$actual, expected$expected"
}

start_x() {
  local deadline=$((SECONDS + wait_limit))
  # Xvfb picks a free display number itself and writes it once it is ready; no
  # reset when the last program ends, so the next one can connect at once.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  until [ -s "$work/display" ]; do
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; return 1; }
    ((SECONDS < deadline)) || { echo "Xvfb did not start" >&2; return 1; }
    sleep 0.05
  done
  export DISPLAY=":$(head -n 1 "$work/display")"
}

stop_x() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

run_case() {
  local name=$1
  folder=$(mktemp -d "$work/$name.XXXX")
  case_log=$folder.log
  case_pids=()
  cd "$folder"
  trap 'for pid in "${case_pids[@]}"; do kill -9 "$pid" 2>/dev/null || true; done' EXIT
  set -euo pipefail
  "case_$name"
}

run_desktop_cases() {
  local pattern=$2 name passed=0
  local -a failed=() skipped=()
  build=$1
  work=$(mktemp -d "${TMPDIR:-/tmp}/desktop.XXXXXX")
  trap stop_x EXIT
  mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
  export XDG_RUNTIME_DIR=$work/runtime LC_ALL=C.UTF-8
  mkdir -p "$work/installed"/{Admini,Dyplomy,Notatki,Terminarz,FONT}
  cp -r "$build/share/laurex/Wzory" "$work/installed/"
  export QT_QPA_PLATFORM=xcb
  start_x
  for name in $(declare -F | awk '{print $3}' | sed -n 's/^case_//p'); do
    [[ -z $pattern || $name == *$pattern* ]] || continue
    set +e
    (run_case "$name")
    local rc=$?
    set -e
    if ((rc == 0)); then
      echo "desktop: ok   $name"
      passed=$((passed + 1))
    elif ((rc == 77)); then
      echo "desktop: SKIP $name"
      skipped+=("$name")
    else
      echo "desktop: FAIL $name"
      failed+=("$name")
    fi
  done
  echo "desktop: ${passed} passed, ${#failed[@]} failed"
  ((${#skipped[@]} == 0)) || echo "desktop: WARNING: ${#skipped[@]} cases SKIPPED, not tested here: ${skipped[*]}"
  if ((${#failed[@]} > 0)); then
    for name in "${failed[@]}"; do
      for log in "$work/$name".*.log; do
        echo "--- $log" && cat "$log"
      done
    done
    return 1
  fi
}
