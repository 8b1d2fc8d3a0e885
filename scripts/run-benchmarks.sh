#!/usr/bin/env bash
# Runs every benchmark program of the build and prints medians.
set -euo pipefail
dir="${1:-build}/bench"
[ -d "$dir" ] || { echo "bench: no benchmarks built"; exit 0; }
for b in "$dir"/*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" --benchmark_repetitions=9 --benchmark_report_aggregates_only=true \
    --benchmark_display_aggregates_only=true
done
