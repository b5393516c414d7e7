#!/usr/bin/env bash
# Builds and runs the speed measurements (preview tick, start-up, picture drawing).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
for bench in "$build"/bin/*_bench; do
  QT_QPA_PLATFORM=offscreen "$bench" "$@"
done
