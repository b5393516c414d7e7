#!/usr/bin/env bash
# Builds the suite and makes the Debian package build/laurex_<version>_amd64.deb.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
cd "$build"
cpack --config CPackConfig.cmake >/dev/null
ls "$build"/laurex_*_amd64.deb
