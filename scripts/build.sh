#!/usr/bin/env bash
# Installs what is missing, configures and builds everything into build/ (or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# Lets ccache, where installed, reuse objects built in another checkout of the tree.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root} CCACHE_NOHASHDIR=${CCACHE_NOHASHDIR:-1}
"$root/scripts/deps.sh"
build=${BUILD_DIR:-$root/build}
cd "$root"
cmake --preset default -B "$build" "$@" >/dev/null
cmake --build "$build"
