#!/usr/bin/env bash
# Runs every test in the sanitizer tree; any sanitizer report fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build_asan.sh"
source "$root/scripts/sanitizer_env.sh"
cd "${ASAN_BUILD_DIR:-$root/build-asan}"
ctest --output-on-failure -j2
