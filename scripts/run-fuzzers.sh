#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/fuzz_*.cpp) with clang-14 and runs each
# for a bounded time on its seed corpus. Any crash, leak, timeout or undefined
# behaviour fails the run, and so does a fuzz source whose target did not build.
#   scripts/run-fuzzers.sh [BUILD_DIR] [SECONDS_PER_TARGET]
set -euo pipefail
dir="${1:-build-fuzz}"
seconds="${2:-20}"
jobs="${JOBS:-$(nproc)}"
root="$(cd "$(dirname "$0")/.." && pwd)"

shopt -s nullglob
sources=("$root"/fuzz/fuzz_*.cpp)
if [ ${#sources[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets yet"
  exit 0
fi
if ! command -v clang++-14 >/dev/null; then
  echo "fuzz: clang++-14 is missing (scripts/install-deps.sh installs clang-14)" >&2
  exit 1
fi
runtime="$(clang++-14 -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a"
if [ "$(uname -m)" = x86_64 ] && [ ! -f "$runtime" ]; then
  echo "fuzz: the libFuzzer runtime $runtime is missing (package libclang-rt-14-dev)" >&2
  exit 1
fi

CXX=clang++-14 cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVANTOR_FUZZ=ON -DVANTOR_BUILD_UI=OFF -DVANTOR_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" --target vantor_fuzzers

# The file-reading targets write their inputs here; memory-backed when possible.
scratch_base=/dev/shm
[ -d "$scratch_base" ] && [ -w "$scratch_base" ] || scratch_base="${TMPDIR:-/tmp}"
VANTOR_FUZZ_SCRATCH="$(mktemp -d "$scratch_base/vantor-fuzz.XXXXXX")"
export VANTOR_FUZZ_SCRATCH
trap 'rm -rf "$VANTOR_FUZZ_SCRATCH"' EXIT

status=0
for src in "${sources[@]}"; do
  name="$(basename "$src" .cpp)"
  target="$dir/fuzz/$name"
  if [ ! -x "$target" ]; then
    echo "fuzz: $name FAILED: $target was not built"; status=1; continue
  fi
  corpus="$root/fuzz/corpus/${name#fuzz_}"
  work="$dir/fuzz/work/$name"
  mkdir -p "$work"
  # New inputs go to the work folder (the first one); the seeds stay as they are.
  dirs=("$work")
  [ -d "$corpus" ] && dirs+=("$corpus")
  if "$target" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=65536 \
      -print_final_stats=1 -artifact_prefix="$work/" "${dirs[@]}" >"$work.log" 2>&1; then
    runs="$(grep -o 'stat::number_of_executed_units: [0-9]*' "$work.log" | awk '{print $2}')"
    echo "fuzz: $name ok (${runs:-?} runs in ${seconds} s)"
  else
    echo "fuzz: $name FAILED (log $work.log, crash input in $work/)"
    tail -n 40 "$work.log"
    status=1
  fi
done
exit $status
