#!/usr/bin/env bash
# Builds and runs every test, headless; then the sanitizer run and the fuzzers.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j2
"$root/scripts/test_package.sh"
"$root/scripts/test_desktop.sh"
"$root/scripts/test_sanitizers.sh"
"$root/scripts/fuzz.sh"
