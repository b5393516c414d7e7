#!/usr/bin/env bash
# Builds the suite and starts the diploma editor on a demo program folder, laid out
# on the first run (`./scripts/run.sh notes` or `terminy` starts that program instead).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build.sh"
build=${BUILD_DIR:-$root/build}
demo=${DEMO_DIR:-$build/demo}
program=${1:-laurex}
case "$program" in
  laurex|notes|terminy) ;;
  *) echo "usage: $0 [laurex|notes|terminy]" >&2; exit 2 ;;
esac
shift || true
exec "$build/bin/$program" --program-folder "$demo" "$@"
