#!/usr/bin/env bash
# Fuzzes every reader of outside bytes for FUZZ_SECONDS each (default 20) from the
# seeds in fuzz/corpus, niced, in the sanitizer tree. An input that fails is kept in
# fuzz/failures/<reader>/, where the ordinary tests replay it, and fails the run.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/build_asan.sh" readers_fuzzer
source "$root/scripts/sanitizer_env.sh"
fuzzer=${ASAN_BUILD_DIR:-$root/build-asan}/bin/readers_fuzzer
seconds=${FUZZ_SECONDS:-20}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
for reader in $(FUZZ_TARGET=list "$fuzzer" 2>/dev/null); do
  mkdir -p "$work/$reader"
  # New inputs go to the scratch folder; the seeds stay as they are. The leak checks
  # would take Qt's font caches, filled while drawing and never freed by the fuzzer's
  # static application, for leaks; the sanitizer run checks leaks over every seed
  # and past failure.
  if FUZZ_TARGET=$reader ASAN_OPTIONS=$ASAN_OPTIONS:detect_leaks=0 nice "$fuzzer" -max_total_time="$seconds" \
      -timeout=10 -rss_limit_mb=2048 -detect_leaks=0 \
      -print_final_stats=1 -artifact_prefix="$work/$reader-" \
      "$work/$reader" "$root/fuzz/corpus/$reader" >"$work/$reader.log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$reader.log")
    echo "fuzz $reader: ${seconds}s, $runs inputs"
  else
    failed=1
    mkdir -p "$root/fuzz/failures/$reader"
    cp "$work/$reader"-* "$root/fuzz/failures/$reader/" 2>/dev/null || true
    tail -40 "$work/$reader.log"
    echo "fuzz $reader: FAILED; the input is kept in fuzz/failures/$reader/"
  fi
done
exit $failed
