#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time on
# its corpus. Any crash, leak or timeout fails the run.
set -euo pipefail
dir="${1:-build-fuzz}"
seconds="${2:-20}"
root="$(cd "$(dirname "$0")/.." && pwd)"
if [ ! -f "$root/fuzz/CMakeLists.txt" ]; then
  echo "fuzz: no fuzz targets yet"
  exit 0
fi
CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTOR_FUZZ=ON -DVANTOR_BUILD_UI=OFF -DVANTOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$(nproc)"
status=0
for target in "$dir"/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  work="$dir/fuzz/work/$name"
  mkdir -p "$work"
  dirs=("$work")
  [ -d "$corpus" ] && dirs+=("$corpus")
  if "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
      -artifact_prefix="$work/" "${dirs[@]}" >"$work.log" 2>&1; then
    echo "fuzz: $name ok ($(grep -o 'stat::number_of_executed_units: [0-9]*' "$work.log" | awk '{print $2}') runs)"
  else
    echo "fuzz: $name FAILED"; tail -n 40 "$work.log"; status=1
  fi
done
exit $status
