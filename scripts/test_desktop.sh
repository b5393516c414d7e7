#!/usr/bin/env bash
# The programs as a user meets them: the real executables on a private X server
# (Xvfb, the xcb platform), each case in a fresh program folder, titles read from
# the window system. `test_desktop.sh PATTERN` runs only the cases whose names match.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
build=${BUILD_DIR:-$root/build}
source "$root/tests/desktop/desktop.sh"
for cases in "$root"/tests/desktop/*_cases.sh; do
  source "$cases"
done
run_desktop_cases "$build" "${1:-}"
