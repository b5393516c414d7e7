#!/usr/bin/env bash
# The batch figures: each design kind and count in a process of its own, so the
# peak memory is that case's. CPU is user + system of the whole process.
# Usage: bench/batch_figures.sh [build folder]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
for design in 0 1 2 3; do
  for diplomas in 1000 10000; do
    QT_QPA_PLATFORM=offscreen "$build/bin/batch_bench" \
      --benchmark_filter="ClassToOnePdf/design:$design/diplomas:$diplomas/" \
      --benchmark_format=console 2>/dev/null | grep ClassToOnePdf
  done
done
