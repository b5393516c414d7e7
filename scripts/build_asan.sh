#!/usr/bin/env bash
# Configures and builds the sanitizer tree (clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, with the fuzzer) into build-asan/ (or $ASAN_BUILD_DIR),
# two jobs. Arguments name targets; none builds everything.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Lets ccache, where installed, reuse objects built in another checkout of the tree.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
"$root/scripts/deps.sh"
build=${ASAN_BUILD_DIR:-$root/build-asan}
cd "$root"
cmake --preset sanitize -B "$build" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j2 "${targets[@]}"
