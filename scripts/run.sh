#!/usr/bin/env bash
# Builds the suite, lays out a ready demo program folder and starts the diploma
# editor there (`./scripts/run.sh notes` or `terminy` starts that program instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
demo=${DEMO_DIR:-$build/demo}
"$root/scripts/make_demo_folder.sh" "$build" "$demo"
program=${1:-laurex}
case "$program" in
  laurex|notes|terminy) ;;
  *) echo "usage: $0 [laurex|notes|terminy]" >&2; exit 2 ;;
esac
shift || true
cd "$demo"
exec "$build/bin/$program" "$@"
